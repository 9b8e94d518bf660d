// The autoplay run for people: a page of its own (timeline, plots, earnings, time use, level values) that opens
// in any browser without a network, a plain table of its milestones, and what changed between two runs.
#pragma once

#include <string>

#include "autoplay/PlayLog.h"

namespace gemshaft::autoplay {

// One self-contained HTML page: inline SVG plots, no scripts, no outside files.
std::string ReportHtml(const PlayLog& log);

// The milestones as lines of text: time after the start, what, balance and depth.
std::string MilestoneTable(const PlayLog& log);

// Milestone by milestone, the times of `a` and `b` and the difference, then the level values that differ.
std::string CompareReports(const PlayLog& a, const PlayLog& b, const std::string& nameA, const std::string& nameB);

}  // namespace gemshaft::autoplay
