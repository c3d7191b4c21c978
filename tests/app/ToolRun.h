#pragma once
// Runs the built omnibus binary with arguments and a standard input, and captures what it wrote.

#include <string>
#include <vector>

namespace omnibus::testing {

struct ToolResult {
  int status = -1;  ///< Exit status; -1 when the process did not exit normally.
  std::string out;
  std::string err;
};

ToolResult RunTool(const std::vector<std::string>& arguments, const std::string& input = "");

}  // namespace omnibus::testing
