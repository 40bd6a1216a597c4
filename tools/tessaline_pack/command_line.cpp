#include "command_line.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace pack {

void Out(const QString& text) {
  QTextStream out(stdout);
  out << text << '\n';
}

void Err(const QString& text) {
  QTextStream err(stderr);
  err << text << '\n';
}

std::optional<QString> Arguments::option(const QString& name) const {
  const auto found = options.find(name);
  if (found == options.end() || found->second.isEmpty()) return std::nullopt;
  return found->second.back();
}

QStringList Arguments::all(const QString& name) const {
  const auto found = options.find(name);
  return found == options.end() ? QStringList() : found->second;
}

std::optional<QString> ParseArguments(const QStringList& args, const QStringList& valueNames,
                                      const QStringList& flagNames, Arguments& parsed) {
  for (int i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (!arg.startsWith(u'-') || arg == QLatin1String("-")) {
      parsed.positionals.append(arg);
      continue;
    }
    QString name = arg;
    std::optional<QString> value;
    const qsizetype equals = arg.indexOf(u'=');
    if (arg.startsWith(QLatin1String("--")) && equals > 0) {
      name = arg.left(equals);
      value = arg.mid(equals + 1);
    }
    if (flagNames.contains(name) && !value) {
      parsed.flags.append(name);
      continue;
    }
    if (!valueNames.contains(name)) return QStringLiteral("unknown option %1").arg(name);
    if (!value) {
      if (i + 1 >= args.size()) return QStringLiteral("%1 needs a value").arg(name);
      value = args[++i];
    }
    parsed.options[name].append(*value);
  }
  return std::nullopt;
}

const FormatRow* RowOfVersion(const QString& version) {
  if (const FormatRow* row = RowOfRelease(version)) return row;
  return RowByKey(version);
}

QString KnownVersions() {
  QStringList labels;
  for (const FormatRow& row : FormatRows()) labels.append(row.label);
  return QStringLiteral("Known game versions: ") + labels.join(QStringLiteral(", "));
}

std::optional<QString> LoadCatalogueOption(const std::optional<QString>& named,
                                           std::unique_ptr<GameReference>& reference) {
  QString path;
  if (named) {
    path = *named;
    if (!QFileInfo(path).isFile()) {
      return QStringLiteral("the catalogue %1 does not exist").arg(path);
    }
  } else {
    // The program's own archive first (beside it in a build, in the installed data folder
    // from any install prefix), then one in the working directory.
    const QString name = QStringLiteral("minecraft_vanilla.zip");
    const QDir program(QCoreApplication::applicationDirPath());
    for (const QString& candidate :
         {program.filePath(name), program.filePath(QStringLiteral("../share/tessaline/") + name),
          name}) {
      if (QFileInfo(candidate).isFile()) {
        path = candidate;
        break;
      }
    }
    if (path.isEmpty()) return std::nullopt;
  }
  auto loaded = std::make_unique<GameReference>();
  if (!LoadGameReference(path, *loaded)) {
    return QStringLiteral("the catalogue %1 could not be opened as a zip archive").arg(path);
  }
  reference = std::move(loaded);
  return std::nullopt;
}

}  // namespace pack
