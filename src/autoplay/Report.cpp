/*
 * Renders play logs as text: a plain milestone table, an HTML page with its styles and SVG plots
 * inline, and a comparison of two runs. The helpers in the unnamed namespace build strings for
 * times, numbers, labels and plots, and ReportHtml joins them in page order. Nothing is kept
 * between calls and the logs are only read. PlayLog's lists of sources and activities fix the
 * order of bars and rows, and its milestone keys pair up the two runs.
 */
#include "autoplay/Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace gemshaft::autoplay {
namespace {

// "1:05:09" or "4:07" of play.
std::string Clock(double seconds) {
  // Rounds before splitting, so 59.6 seconds shows as 1:00 and not 0:60. 3909 seconds gives
  // 1:05:09, and negative times show as 0:00.
  long s = std::lround(std::max(0.0, seconds));
  char text[32];
  if (s >= 3600) {
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  } else {
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
  }
  return text;
}

// Rounds to the given number of decimals; text beyond 63 characters is cut by the buffer.
std::string Number(double value, int decimals = 0) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Single quotes pass through unchanged, so the result belongs between tags and not inside the
// single-quoted attributes used on this page.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Unlike the key, a label has no repeat number, so repeated milestones read alike and differ by
// their time.
std::string Label(const PlayLog::Milestone& m) {
  return m.what.empty() ? m.kind : m.kind + ": " + m.what;
}

// A line plot of (x, y) points in a box of `width` x `height`, with the axes' ends labelled.
std::string LinePlot(const std::vector<std::pair<double, double>>& points, const std::string& title,
                     const std::string& colour, const std::string& unit, double endTime) {
  const double width = 640, height = 200, left = 60, bottom = 30, top = 24;
  // Starting at 1 keeps the scale from dividing by zero when there are no points or all are zero;
  // the time axis below gets the same floor.
  double maxY = 1;
  for (const auto& p : points) maxY = std::max(maxY, p.second);
  double maxX = std::max(endTime, 1.0);
  std::string svg = "<svg viewBox='0 0 " + Number(width + left + 10) + " " + Number(height + bottom + top) +
                    "' class='plot'><text x='" + Number(left) + "' y='16' class='title'>" + Escape(title) + "</text>";
  auto x = [&](double v) { return left + v / maxX * width; };
  // SVG's y grows downwards, so values are subtracted from the bottom: zero lies at 224, half of
  // the maximum at 124 and the maximum at 24.
  auto y = [&](double v) { return top + height - v / maxY * height; };
  svg += "<line x1='" + Number(left) + "' y1='" + Number(top + height) + "' x2='" + Number(left + width) + "' y2='" +
         Number(top + height) + "' class='axis'/>";
  svg += "<line x1='" + Number(left) + "' y1='" + Number(top) + "' x2='" + Number(left) + "' y2='" +
         Number(top + height) + "' class='axis'/>";
  svg += "<text x='" + Number(left - 6) + "' y='" + Number(top + 4) + "' class='tick' text-anchor='end'>" +
         Number(maxY) + unit + "</text>";
  svg += "<text x='" + Number(left - 6) + "' y='" + Number(top + height) + "' class='tick' text-anchor='end'>0</text>";
  for (int i = 0; i <= 4; ++i) {
    double t = maxX * i / 4;
    // The last label ends at its tick instead of being centred on it, because the tick at x = 700
    // is just 10 units from the edge of the view box.
    svg += "<text x='" + Number(x(t)) + "' y='" + Number(top + height + 18) + "' class='tick' text-anchor='" +
           (i == 4 ? "end" : "middle") + "'>" + Clock(t) + "</text>";
  }
  std::string line;
  for (const auto& p : points) line += Number(x(p.first), 1) + "," + Number(y(p.second), 1) + " ";
  svg += "<polyline fill='none' stroke='" + colour + "' stroke-width='2' points='" + line + "'/></svg>";
  return svg;
}

// A source added to PlayLog::kSources needs a colour here too, or it is drawn in the fallback
// grey.
const char* SourceColour(const std::string& source) {
  if (source == "customers") return "#2a9d8f";
  if (source == "truck") return "#e76f51";
  if (source == "loose money") return "#e9c46a";
  if (source == "rewards") return "#8e7dbe";
  return "#888";
}

// Stacked bars: each minute's earnings, one colour per source.
std::string EarningsPlot(const PlayLog& log) {
  // The longest list sets the number of bars, as each source's list stops at its own last minute
  // with earnings.
  size_t minutes = 0;
  for (const auto& [source, per] : log.earnedPerMinute) minutes = std::max(minutes, per.size());
  if (minutes == 0) return "<p>No money was earned.</p>";
  double maxTotal = 1;
  for (size_t m = 0; m < minutes; ++m) {
    double total = 0;
    // Bars are stacked, so the scale comes from a minute's sum over its sources and not from the
    // largest single source. A list that has already ended adds 0.
    for (const auto& [source, per] : log.earnedPerMinute) total += m < per.size() ? per[m] : 0;
    maxTotal = std::max(maxTotal, total);
  }
  const double width = 640, height = 200, left = 60, top = 24, bottom = 30;
  double bar = width / static_cast<double>(minutes);
  std::string svg = "<svg viewBox='0 0 " + Number(width + left + 10) + " " + Number(height + top + bottom) +
                    "' class='plot'><text x='" + Number(left) +
                    "' y='16' class='title'>Money earned per minute, by source</text>";
  svg += "<text x='" + Number(left - 6) + "' y='" + Number(top + 4) + "' class='tick' text-anchor='end'>" +
         Number(maxTotal) + "</text>";
  for (size_t m = 0; m < minutes; ++m) {
    // The stack grows upwards from the axis. With a maximum of 100, 50 from customers is 100 units
    // high and moves the base from 224 to 124; 25 from the truck then moves it to 74.
    double base = top + height;
    for (const char* source : PlayLog::kSources) {
      auto it = log.earnedPerMinute.find(source);
      double v = it != log.earnedPerMinute.end() && m < it->second.size() ? it->second[m] : 0;
      if (v <= 0) continue;
      double h = v / maxTotal * height;
      base -= h;
      // Half a unit is left as a gap between minutes. In runs above 640 minutes a bar's share is
      // under one unit, and the minimum width keeps it visible.
      svg += "<rect x='" + Number(left + bar * static_cast<double>(m), 2) + "' y='" + Number(base, 2) + "' width='" +
             Number(std::max(bar - 0.5, 0.5), 2) + "' height='" + Number(h, 2) + "' fill='" + SourceColour(source) +
             "'><title>minute " + std::to_string(m + 1) + ", " + source + ": " + Number(v) + "</title></rect>";
    }
  }
  svg += "<line x1='" + Number(left) + "' y1='" + Number(top + height) + "' x2='" + Number(left + width) + "' y2='" +
         Number(top + height) + "' class='axis'/>";
  for (int i = 0; i <= 4; ++i) {
    double minute = static_cast<double>(minutes) * i / 4;
    svg += "<text x='" + Number(left + bar * minute) + "' y='" + Number(top + height + 18) +
           "' class='tick' text-anchor='middle'>" + Number(minute) + " min</text>";
  }
  svg += "</svg><p class='legend'>";
  for (const char* source : PlayLog::kSources) {
    svg += "<span style='background:" + std::string(SourceColour(source)) + "'></span>" + source + " ";
  }
  return svg + "</p>";
}

}  // namespace

std::string MilestoneTable(const PlayLog& log) {
  std::string out;
  for (const PlayLog::Milestone& m : log.milestones) {
    char line[256];
    // Labels shorter than 34 characters are padded to line up the columns; longer ones push the
    // columns to the right.
    std::snprintf(line, sizeof line, "%9s  %-34s money %7.0f  depth %d\n", Clock(m.time).c_str(), Label(m).c_str(),
                  m.money, m.depth);
    out += line;
  }
  out += "outcome: " + log.outcome + " after " + Clock(log.playedSeconds) + " of play\n";
  return out;
}

std::string ReportHtml(const PlayLog& log) {
  std::string h =
      "<!DOCTYPE html><html lang='en'><head><meta charset='utf-8'><title>gemshaft autoplay report</title><style>"
      "body{font-family:sans-serif;margin:24px;color:#222;max-width:900px}h1{font-size:22px}h2{font-size:17px;"
      "margin-top:28px}table{border-collapse:collapse;font-size:13px}td,th{padding:3px 10px;border-bottom:1px solid "
      "#ddd;text-align:left}td.n{text-align:right}.plot{width:100%;max-width:720px;font-size:12px}.title{font-weight:"
      "bold}.tick{fill:#555}.axis{stroke:#999}.legend span{display:inline-block;width:12px;height:12px;margin:0 4px "
      "0 12px;vertical-align:middle}.bar{height:14px;display:inline-block;vertical-align:middle}"
      "</style></head><body><h1>gemshaft autoplay report</h1>";
  h += "<p><b>Outcome:</b> " + Escape(log.outcome) + " after " + Clock(log.playedSeconds) + " of play (" +
       Number(log.simulatedSeconds / 3600, 2) + " simulated hours in " + Number(log.realSeconds, 1) +
       " real seconds).</p>";

  // The milestones that pace the game, in order; upgrades, which repeat, get a table of their own.
  h += "<h2>Milestones</h2><table><tr><th>time</th><th>milestone</th><th>balance</th><th>depth</th></tr>";
  // Filled while the milestone table is written, so the table below must come after it. The map
  // sorts upgrades by name, and each one's times keep the order of the log.
  std::map<std::string, std::vector<double>> upgrades;
  for (const PlayLog::Milestone& m : log.milestones) {
    if (m.kind == "upgrade") {
      upgrades[m.what].push_back(m.time);
      continue;
    }
    h += "<tr><td class='n'>" + Clock(m.time) + "</td><td>" + Escape(Label(m)) + "</td><td class='n'>" +
         Number(m.money) + "</td><td class='n'>" + std::to_string(m.depth) + "</td></tr>";
  }
  h += "</table>";

  // The timeline: the milestones labelled along one line of play time, each upgrade a tick below it.
  double end = std::max(log.playedSeconds, 1.0);
  int labelled = 0;
  // Counted ahead because the view box needs its height before any row is written: 14 units a
  // label under the first 70, so ten labels give 210.
  for (const PlayLog::Milestone& m : log.milestones) labelled += m.kind == "upgrade" ? 0 : 1;
  h += "<svg viewBox='0 0 720 " + std::to_string(70 + 14 * labelled) +
       "' class='plot'><line x1='60' y1='30' x2='700' y2='30' class='axis'/><text x='0' y='34' class='tick'>" +
       "milestones</text><line x1='60' y1='48' x2='700' y2='48' class='axis'/><text x='0' y='52' class='tick'>" +
       "upgrades</text>";
  int row = 0;
  for (const PlayLog::Milestone& m : log.milestones) {
    // Play time is spread over x = 60 to 700, so a milestone halfway through lands at 380.
    double x = 60 + m.time / end * 640;
    if (m.kind == "upgrade") {
      h += "<line x1='" + Number(x, 1) + "' y1='43' x2='" + Number(x, 1) + "' y2='53' stroke='#e76f51'><title>" +
           Clock(m.time) + " " + Escape(m.what) + "</title></line>";
      continue;
    }
    // Each label gets a row of its own, so labels close in time don't overlap. Upgrades have left
    // the loop by now and use up no row, which matches the count above.
    double y = 70 + 14 * row++;
    // The leader line stops 4 units above the text's baseline. Past x = 480 the text is anchored
    // at its end and runs leftwards, to keep it inside the 720-unit box.
    h += "<line x1='" + Number(x, 1) + "' y1='30' x2='" + Number(x, 1) + "' y2='" + Number(y - 4, 1) +
         "' stroke='#ccc'/><circle cx='" + Number(x, 1) + "' cy='30' r='3' fill='#264653'/><text x='" +
         Number(x + 3, 1) + "' y='" + Number(y, 1) + "' class='tick'" + (x > 480 ? " text-anchor='end'" : "") + ">" +
         Clock(m.time) + " " + Escape(Label(m)) + "</text>";
  }
  // Five marks 160 units apart divide the 640-unit line into quarters.
  for (int i = 0; i <= 4; ++i) {
    h += "<text x='" + Number(60 + 160 * i) + "' y='18' class='tick' text-anchor='middle'>" + Clock(end * i / 4) +
         "</text>";
  }
  h += "</svg>";

  if (!upgrades.empty()) {
    h += "<h2>Upgrades</h2><table><tr><th>upgrade</th><th>bought</th><th>at</th></tr>";
    for (const auto& [what, times] : upgrades) {
      std::string at;
      // The separator is left out while the string is still empty, so the list has no leading
      // comma.
      for (double t : times) at += (at.empty() ? "" : ", ") + Clock(t);
      h += "<tr><td>" + Escape(what) + "</td><td class='n'>" + std::to_string(times.size()) + "</td><td>" + at +
           "</td></tr>";
    }
    h += "</table>";
  }

  // The samples are split into two series because balance and depth need separate vertical scales;
  // both plots get the same end time, so they line up.
  std::vector<std::pair<double, double>> money, depth;
  for (const PlayLog::Sample& s : log.samples) {
    money.push_back({s.time, s.money});
    depth.push_back({s.time, s.depth});
  }
  h += "<h2>Money and depth over time</h2>";
  h += LinePlot(money, "Balance", "#2a9d8f", "", log.playedSeconds);
  h += LinePlot(depth, "Depth (sets dug)", "#6d597a", "", log.playedSeconds);

  h += "<h2>Earnings</h2>" + EarningsPlot(log) + "<table><tr><th>source</th><th>earned</th><th>per minute</th></tr>";
  // The floor of one second keeps the rates finite for a run that ended at once. Over 90 seconds,
  // 30 earned gives 30 / 1.5 = 20.0 a minute.
  double minutes = std::max(log.playedSeconds / 60, 1.0 / 60);
  for (const auto& [source, total] : log.EarnedBySource()) {
    h += "<tr><td>" + Escape(source) + "</td><td class='n'>" + Number(total) + "</td><td class='n'>" +
         Number(total / minutes, 1) + "</td></tr>";
  }
  h += "</table>";

  h += "<h2>Time spent</h2><table>";
  // Shares are taken of all the recorded activity time, not of playedSeconds. With nothing
  // recorded each share is 0 instead of a division by zero.
  double all = 0;
  for (const auto& [activity, seconds] : log.activitySeconds) all += seconds;
  for (const char* activity : PlayLog::kActivities) {
    // Looked up with find because the log is const; an activity that was not recorded still gets
    // its row, with zero time.
    auto it = log.activitySeconds.find(activity);
    double s = it != log.activitySeconds.end() ? it->second : 0;
    double share = all > 0 ? s / all : 0;
    // A full share is 300 pixels wide, so 25% draws a bar of 75.
    h += "<tr><td>" + std::string(activity) + "</td><td class='n'>" + Clock(s) + "</td><td class='n'>" +
         Number(100 * share) + "%</td><td><span class='bar' style='background:#264653;width:" + Number(300 * share) +
         "px'></span></td></tr>";
  }
  h += "</table>";

  h += "<h2>Level values behind the run</h2><table><tr><th>value</th><th></th></tr>";
  for (const auto& [name, value] : log.levelValues) {
    // Whole values are printed without decimals and others with four: 12 stays "12", while 0.35
    // becomes "0.3500".
    h += "<tr><td>" + Escape(name) + "</td><td class='n'>" + Number(value, value == std::floor(value) ? 0 : 4) +
         "</td></tr>";
  }
  return h + "</table></body></html>\n";
}

// Milestones are listed in the order of `a`, followed by those found in `b` alone, which are
// marked "new"; those in `a` alone are marked "gone". The level values that differ come last.
std::string CompareReports(const PlayLog& a, const PlayLog& b, const std::string& nameA, const std::string& nameB) {
  std::string out = "milestone                                   " + nameA + "  ->  " + nameB + "\n";
  std::set<std::string> seen;
  auto line = [&](const std::string& key) {
    // Skips keys already printed, so the pass over `b` adds just the ones `a` lacks.
    if (!seen.insert(key).second) return;
    const PlayLog::Milestone* x = a.Find(key);
    const PlayLog::Milestone* y = b.Find(key);
    char text[256];
    // Clock turns negative times into 0:00, so it gets the absolute difference and the sign is put
    // in front. A move from 240 to 200 seconds shows "-0:40", and no change shows "+0:00".
    std::string change = x != nullptr && y != nullptr
                             ? (y->time >= x->time ? "+" : "-") + Clock(std::abs(y->time - x->time))
                             : std::string(x == nullptr ? "new" : "gone");
    // The strings returned by Clock live until the end of this statement, so their c_str()
    // pointers hold for the whole call; don't store them beforehand.
    std::snprintf(text, sizeof text, "%-42s %9s  ->  %9s   %s\n", key.c_str(), x ? Clock(x->time).c_str() : "-",
                  y ? Clock(y->time).c_str() : "-", change.c_str());
    out += text;
  };
  for (const PlayLog::Milestone& m : a.milestones) line(m.key);
  for (const PlayLog::Milestone& m : b.milestones) line(m.key);
  out += "outcome: " + a.outcome + " (" + Clock(a.playedSeconds) + ")  ->  " + b.outcome + " (" +
         Clock(b.playedSeconds) + ")\n";
  std::string values;
  // The set merges the names of both runs in sorted order, so a value present in one run alone is
  // listed too, with "-" for the other.
  std::set<std::string> names;
  for (const auto& [name, v] : a.levelValues) names.insert(name);
  for (const auto& [name, v] : b.levelValues) names.insert(name);
  for (const std::string& name : names) {
    auto x = a.levelValues.find(name), y = b.levelValues.find(name);
    bool inA = x != a.levelValues.end(), inB = y != b.levelValues.end();
    // The comparison is exact, so a difference too small for the four printed decimals is still
    // listed.
    if (inA && inB && x->second == y->second) continue;
    values +=
        "  " + name + ": " + (inA ? Number(x->second, 4) : "-") + " -> " + (inB ? Number(y->second, 4) : "-") + "\n";
  }
  out += values.empty() ? "level values: the same\n" : "level values changed:\n" + values;
  return out;
}

}  // namespace gemshaft::autoplay
