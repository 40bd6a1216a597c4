// The subcommands of tessaline-pack. Each takes its arguments as ParseCommandLine read them
// (the positional and the required options are there) and returns the exit code.
#pragma once

#include "command_line.h"

namespace pack {

int RunCheck(const Arguments& a);
int RunConvert(const Arguments& a);
int RunBuild(const Arguments& a);
int RunList(const Arguments& a);

}  // namespace pack
