/*
 * Checks shared by the kinds of the command line's field new. Each returns nullopt when the
 * options pass and a refusal otherwise.
 */
#include "fields/common/FieldCliKind.h"

#include <QFileInfo>

#include "common/OptionValues.h"

TCliCheck CliNeeds(const TCliOptions& options, const QString& name, const QString& what) {
  if (options.contains(name)) return std::nullopt;
  // A missing option is a usage error.
  return TCliRefusal{true, QStringLiteral("%1 braucht %2.").arg(what, name)};
}

TCliCheck CliVolumeCheck(const TCliOptions& options) {
  if (!options.contains(QStringLiteral("--volume"))) return std::nullopt;
  const std::optional<int> volume = ParseNumber(options.value(QStringLiteral("--volume")));
  // A value that ParseNumber cannot read is refused like one out of range.
  if (volume && *volume >= 0 && *volume <= 100) return std::nullopt;
  return TCliRefusal{true, QStringLiteral("--volume erwartet 0 bis 100.")};
}

int CliVolume(const TCliOptions& options) {
  // The value is 60 when --volume is absent or does not parse.
  return ParseNumber(options.value(QStringLiteral("--volume"))).value_or(60);
}

TCliCheck CliFileCheck(const TCliOptions& options) {
  return CliNeeds(options, QStringLiteral("--file"), QStringLiteral("Eine Mediendatei"));
}

TCliCheck CliFileExists(const TCliOptions& options) {
  // The path is made absolute against the current directory. A missing file is not a usage error,
  // so Usage is false.
  if (QFileInfo(CliFile(options)).isFile()) return std::nullopt;
  return TCliRefusal{false, QStringLiteral("Die Datei \"%1\" gibt es nicht.").arg(options.value(QStringLiteral("--file")))};
}

QString CliFile(const TCliOptions& options) {
  return QFileInfo(options.value(QStringLiteral("--file"))).absoluteFilePath();
}

TCliCheck CliMediaFileCheck(const TCliOptions& options) {
  // The existence test runs only once --file is known to be given, and volume is checked last.
  if (TCliCheck refused = CliFileCheck(options)) return refused;
  if (TCliCheck refused = CliFileExists(options)) return refused;
  return CliVolumeCheck(options);
}
