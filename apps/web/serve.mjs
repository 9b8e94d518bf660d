// Serves the built page (index.html, .js, .wasm, .data) from one folder, compressed when the browser takes it,
// so the sizes a phone downloads are the ones measured. Loopback only unless asked for the local network.
// Usage: node apps/web/serve.mjs FOLDER [--port N] [--lan]
import { createServer } from "node:http";
import { networkInterfaces } from "node:os";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";
import { gzipSync } from "node:zlib";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
};

// Starts serving `root`; resolves to the server once it listens (port 0 picks a free one).
export function serve(root, { host = "127.0.0.1", port = 0 } = {}) {
  const compressed = new Map();  // path -> gzip bytes, made once per file and run
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://page").pathname));
    const file = join(root, path === "/" ? "index.html" : path);
    if (!file.startsWith(normalize(root))) {
      response.writeHead(403).end();
      return;
    }
    let body;
    try {
      body = await readFile(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    const headers = { "Content-Type": types[extname(file)] ?? "application/octet-stream", "Cache-Control": "no-cache" };
    if (/\bgzip\b/.test(request.headers["accept-encoding"] ?? "")) {
      if (!compressed.has(file)) compressed.set(file, gzipSync(body, { level: 9 }));
      body = compressed.get(file);
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    response.writeHead(200, headers).end(body);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const root = args.find((a, i) => !a.startsWith("--") && args[i - 1] !== "--port");
  const portAt = args.indexOf("--port");
  const lan = args.includes("--lan");
  if (!root) {
    console.error("usage: node apps/web/serve.mjs FOLDER [--port N] [--lan]");
    process.exit(2);
  }
  const server = await serve(root, { host: lan ? "0.0.0.0" : "127.0.0.1", port: portAt >= 0 ? Number(args[portAt + 1]) : 8080 });
  const { port } = server.address();
  console.log(`gemshaft: http://127.0.0.1:${port}/`);
  if (lan) {
    for (const addresses of Object.values(networkInterfaces())) {
      for (const a of addresses) if (a.family === "IPv4" && !a.internal) console.log(`gemshaft: http://${a.address}:${port}/`);
    }
  }
}
