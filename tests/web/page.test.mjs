// The page in headless Chromium as a phone shows it (390 x 844 points, touch, three pixels a point): it boots,
// a finger claims the day's reward and taps to start, a drag walks the player to a coin, the HUD is on screen,
// and after a reload the coin's money is still there. The console must stay free of errors throughout.
// Usage: node --test tests/web/page.test.mjs   (GEMSHAFT_PAGE: the built page's folder, default build/web/apps/web;
// GEMSHAFT_SCREENSHOT: where to write the picture of the page after the start tap)
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

import { serve } from "../../apps/web/serve.mjs";

const root = fileURLToPath(new URL("../..", import.meta.url));
const pageFolder = process.env.GEMSHAFT_PAGE ?? `${root}/build/web/apps/web`;
const chromiumPath = process.env.GEMSHAFT_CHROMIUM ?? "/usr/bin/chromium";
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// A fixed day, so the reward calendar opens the same way every run, and again at the same moment after a reload.
const start = "?now=2026-12-23T08:00:00Z&seed=7";

// What the page's probe says about the object at `path` ("player" for the player).
function probe(page, path) {
  return page.evaluate((p) => JSON.parse(Module.ccall("gemshaft_probe", "string", ["string"], [p])), path);
}

async function waitFor(page, path, check, what, timeout = 20000) {
  const until = Date.now() + timeout;
  for (;;) {
    const found = await probe(page, path);
    if (found.found && check(found)) return found;
    if (Date.now() > until) assert.fail(`${what}: ${path} is ${JSON.stringify(found)}`);
    await page.waitForTimeout(100);
  }
}

const shown = (o) => o.active && o.screen;

// A finger on the screen through the browser's own touch input: touch events, as a phone sends them.
async function finger(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, x, y) =>
    cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y }] });
  return {
    async tap({ screen: [x, y] }) {
      await send("touchStart", x, y);
      await page.waitForTimeout(80);
      await send("touchEnd");
    },
    down: (x, y) => send("touchStart", x, y),
    move: (x, y) => send("touchMove", x, y),
    up: () => send("touchEnd"),
  };
}

// Share of the picture's pixels in a box (fractions of width and height from the top left) that pass `test`.
// The picture is decoded by the page itself, so the test needs no image library.
async function share(page, png, box, test) {
  return page.evaluate(
    async ({ data, box, test }) => {
      const image = new Image();
      image.src = "data:image/png;base64," + data;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      const [x0, y0, x1, y1] = box;
      const x = Math.round(x0 * image.width), y = Math.round(y0 * image.height);
      const w = Math.round((x1 - x0) * image.width), h = Math.round((y1 - y0) * image.height);
      const pixels = context.getImageData(x, y, w, h).data;
      const pass = new Function("r", "g", "b", `return ${test};`);
      let n = 0;
      for (let i = 0; i < pixels.length; i += 4) if (pass(pixels[i], pixels[i + 1], pixels[i + 2])) ++n;
      return n / (w * h);
    },
    { data: png.toString("base64"), box, test },
  );
}

let server, browser, url;
before(async () => {
  server = await serve(pageFolder);
  url = `http://127.0.0.1:${server.address().port}/${start}`;
  // SwiftShader: WebGL2 in software, as on a machine without a graphics card.
  browser = await chromium.launch({
    executablePath: chromiumPath,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
  });
});
after(async () => {
  await browser?.close();
  server?.close();
});

// A phone of its own (its own storage), with what its console says.
async function openPhone() {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const errors = [], warnings = [];
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
    if (m.type() === "warning") warnings.push(m.text());
  });
  page.on("pageerror", (e) => errors.push(e.message));
  return { page, errors, warnings };
}

const booted = (page) => page.waitForFunction(() => window.Module?.timings?.firstFrame, null, { timeout: 60000 });

test("the page plays on a phone and keeps its save", async (t) => {
  const { page, errors } = await openPhone();
  const touch = await finger(page);
  const figures = {};

  await t.test("boots to the reward calendar", async () => {
    const begin = Date.now();
    await page.goto(url);
    await booted(page);
    figures.bootScreenMs = Date.now() - begin;
    await waitFor(page, "DailyReward/Canvas/Card/Claim", shown, "no reward calendar");
    figures.firstControlMs = Date.now() - begin;
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(canvas, [1170, 2532], "the canvas has the screen's pixels");
  });

  await t.test("a tap claims the reward, another starts the game", async () => {
    // Headless Chromium lets sound start without a gesture; a phone's browser holds it suspended until one, as
    // the sound is here before the first touch. That touch must start it.
    const sound = await page.evaluate(async () => {
      await Promise.all(Module.audioContexts.map((c) => c.suspend()));
      return Module.audioContexts.length;
    });
    assert.equal(sound, 1, "the page has no sound");
    await touch.tap(await waitFor(page, "DailyReward/Canvas/Card/Claim", shown, "no claim button"));
    await page.waitForFunction(() => Module.audioContexts[0].state === "running", null, { timeout: 5000 });
    await waitFor(page, "DailyReward/Canvas/Card", (o) => !o.active, "the calendar stays");
    await touch.tap(await waitFor(page, "GameCanvas/TapToStart", shown, "no start button", 10000));
    await waitFor(page, "GameCanvas/TapToStart", (o) => !o.active, "the start button stays");
    // The README's picture of the page, when asked for (scripts/screenshots).
    if (process.env.GEMSHAFT_SCREENSHOT) {
      await page.waitForTimeout(500);
      await page.screenshot({ path: process.env.GEMSHAFT_SCREENSHOT, scale: "css" });
    }
  });

  await t.test("a drag walks the player to a coin", async () => {
    const before = await probe(page, "player");
    const coin = await probe(page, "Workshop/MoneyPickUps/Money1");
    assert.ok(coin.found && coin.active, "the coin is on the floor");
    // Steer toward the coin: the finger goes down where it will, the stick appears under it, and the finger's
    // offset from there points the way. The screen's up is found from a first short walk, whatever the camera.
    const [sx, sy] = [195, 620];
    await touch.down(sx, sy);
    await touch.move(sx, sy - 60);
    await page.waitForTimeout(400);
    const probeWalk = await probe(page, "player");
    const up = [probeWalk.world[0] - before.world[0], probeWalk.world[2] - before.world[2]];
    assert.ok(Math.hypot(...up) > 0.1, `the player did not move: ${JSON.stringify([before.world, probeWalk.world])}`);
    const upAngle = Math.atan2(up[1], up[0]);
    let reached = false;
    for (let step = 0; step < 100 && !reached; ++step) {
      const p = (await probe(page, "player")).world;
      const c = await probe(page, "Workshop/MoneyPickUps/Money1");
      if (!c.active) {
        reached = true;
        break;
      }
      // The world direction to the coin, turned into the screen's frame (screen up = the first walk's way).
      const a = Math.atan2(c.world[2] - p[2], c.world[0] - p[0]) - upAngle;
      await touch.move(sx + 60 * Math.sin(-a), sy - 60 * Math.cos(a));
      await page.waitForTimeout(100);
    }
    await page.waitForTimeout(200);
    figures.hud = await page.screenshot();
    await touch.up();
    assert.ok(reached, "the player never reached the coin");
  });

  await t.test("the HUD is on screen", async () => {
    const png = figures.hud;
    // The money counter's coin icon at the top left, the level bar's light letters at the top right.
    assert.ok((await share(page, png, [0.03, 0.02, 0.12, 0.07], "r > 200 && g > 150 && b < 90")) > 0.3, "no coin icon");
    assert.ok((await share(page, png, [0.68, 0.025, 0.95, 0.06], "r > 200 && g > 200 && b > 200")) > 0.05, "no level");
    // The floating stick under the finger while it drags.
    assert.ok((await share(page, png, [0.3, 0.65, 0.7, 0.82], "r > 200 && g > 200 && b > 200")) > 0.01, "no stick");
  });

  await t.test("a reload keeps the money", async () => {
    const money = await waitFor(page, "GameCanvas/MoneyCounter/Amount", (o) => o.text !== "$100", "no coin money");
    await page.reload();
    await booted(page);
    await waitFor(page, "GameCanvas/MoneyCounter/Amount", (o) => o.text === money.text, "the money is gone", 15000);
  });

  await t.test("the page's figures", async () => {
    const rate = await page.evaluate(
      () =>
        new Promise((resolve) => {
          let frames = 0;
          const begin = performance.now();
          const count = () => (performance.now() - begin < 2000 ? (++frames, requestAnimationFrame(count)) : resolve(frames / 2));
          requestAnimationFrame(count);
        }),
    );
    const times = await page.evaluate(() => JSON.parse(Module.ccall("gemshaft_frame_times", "string", [], [])));
    times.sort((a, b) => a - b);
    const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))];
    // What came over the wire (compressed) and what it unpacks to, per file of the page.
    const files = await page.evaluate(() =>
      performance
        .getEntriesByType("resource")
        .concat(performance.getEntriesByType("navigation"))
        .map((e) => [e.name.replace(/^.*\//, "").replace(/\?.*$/, "") || "index.html", e.encodedBodySize, e.decodedBodySize]),
    );
    const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
    console.log(
      `page: boot screen after ${figures.bootScreenMs} ms, first control after ${figures.firstControlMs} ms; ` +
        `${rate} frames a second, frame work median ${at(0.5).toFixed(2)} ms, 95th ${at(0.95).toFixed(2)} ms, ` +
        `max ${times.at(-1).toFixed(2)} ms over ${times.length} frames; download ` +
        files.map(([name, wire, body]) => `${name} ${kb(wire)} (${kb(body)})`).join(", "),
    );
    assert.ok(times.length > 30, "the page ran too few frames");
  });

  await t.test("the console has no errors", () => {
    assert.deepEqual(errors, []);
  });
});

test("a damaged save is kept aside and a fresh game begins", async () => {
  const { page, errors, warnings } = await openPhone();
  await page.goto(url);
  await booted(page);
  await page.evaluate(() => localStorage.setItem("gemshaft.save", '{"gemshaft-save": 1, "int": {"Money": 5'));
  await page.reload();
  await booted(page);
  await waitFor(page, "DailyReward/Canvas/Card/Claim", shown, "no fresh game");
  const kept = await page.evaluate(() =>
    Object.keys(localStorage)
      .filter((k) => k.startsWith("gemshaft.save.damaged-"))
      .map((k) => [k, localStorage.getItem(k)]),
  );
  assert.equal(kept.length, 1, JSON.stringify(kept));
  assert.equal(kept[0][1], '{"gemshaft-save": 1, "int": {"Money": 5', "the damaged text is kept as it was");
  assert.ok(warnings.some((w) => w.includes(kept[0][0])), `the page does not say where: ${warnings}`);
  const fresh = JSON.parse(await page.evaluate(() => localStorage.getItem("gemshaft.save")));
  assert.equal(fresh["gemshaft-save"], 1, "a fresh save took its place");
  assert.deepEqual(errors, []);
});
