// The subcommands of tessaline-pack. Each takes the arguments after its name and returns the
// exit code; each answers --help.
#pragma once

#include <QStringList>

namespace pack {

int RunCheck(const QStringList& args);
int RunConvert(const QStringList& args);
int RunBuild(const QStringList& args);
int RunList(const QStringList& args);

}  // namespace pack
