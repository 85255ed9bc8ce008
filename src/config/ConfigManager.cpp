/*
 * Keeps the program's settings as one TConfigObj in memory and mirrors it to a JSON file in the
 * given folder. The constructor makes the folder and calls Update, which loads the file or falls
 * back to defaults and writes them. Every change through the setters or the profile methods ends
 * in SafeToFile. SafeToFile rewrites the whole file with owner-only permissions and reports a
 * failed write once, until a later write succeeds.
 */
#include "config/ConfigManager.h"

#include "common/FileOps.h"
#include "platform/UserPrompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <stdexcept>

namespace {
// The file holds the FTP password; it is the user's alone.
constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}  // namespace

QString TConfig::StandardFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Quorvan");
}

TConfig::TConfig(const QString& folder) {
  if (!QDir().mkpath(folder))
    throw std::runtime_error(QStringLiteral("Cannot create %1").arg(folder).toStdString());
  FConfigFile = QDir(folder).filePath(QString::fromLatin1(FileName));
  Update();
}

void TConfig::Update() {
  if (QFileInfo::exists(FConfigFile)) {
    if (auto record = TMyJSON::LoadObject<TConfigObj>(FConfigFile, QStringLiteral("TConfig.Update"), jskFile)) {
      FConfigObj = std::move(*record);
      return;
    }
    // Unreadable: carry on with defaults, but keep the old bytes so the
    // user's profiles can still be recovered by hand.
    KeepBrokenFile();
  }
  // Reached for a missing file as well as a broken one. Writing the defaults at once means the
  // file exists after construction whenever the write succeeds.
  FConfigObj = TConfigObj();
  SafeToFile();
}

void TConfig::KeepBrokenFile() {
  const QString broken = ::KeepBrokenFile(FConfigFile);
  const bool kept = !broken.isEmpty();
  // The kept copy may hold the password, so it gets the same owner-only permissions as the file
  // itself.
  if (kept) QFile::setPermissions(broken, ownerOnly);
  prompts().message(MsgType::Warning, QStringLiteral("Konfiguration"),
                    kept ? QStringLiteral("Die Konfigurationsdatei \"%1\" konnte nicht gelesen werden.\r"
                                          "Ihr Inhalt wurde in \"%2\" gesichert; das Programm arbeitet mit "
                                          "den Standardeinstellungen weiter.")
                               .arg(FConfigFile, broken)
                         : QStringLiteral("Die Konfigurationsdatei \"%1\" konnte nicht gelesen werden und "
                                          "wird durch die Standardeinstellungen ersetzt.")
                               .arg(FConfigFile));
}

// Every setting is written at once; when the file cannot be written the
// user hears it once, and again only after a write has worked in between.
bool TConfig::SafeToFile() {
  QString error;
  if (TMyJSON::SaveObject(FConfigFile, FConfigObj, jskText, FConfigObj.FJsonReadable, &error, ownerOnly)) {
    FSaveFailureTold = false;
    return true;
  }
  if (!FSaveFailureTold) ReportSaveFailure(FConfigFile, error);
  FSaveFailureTold = true;
  return false;
}

QStringList TConfig::FtpProfileNames() const {
  QStringList names;
  for (const TFtpProfile& p : FConfigObj.FFtpProfiles) names.append(p.FFtpProfileName);
  return names;
}

std::optional<TFtpProfile> TConfig::GetFtpProfile(int idx) const {
  if (idx < 0 || idx >= FConfigObj.FFtpProfiles.size()) return std::nullopt;
  return FConfigObj.FFtpProfiles[idx];
}

bool TConfig::SetFtpProfile(int idx, const TFtpProfile& AFtpProfile) {
  auto& profiles = FConfigObj.FFtpProfiles;
  // A negative index replaces the first profile, and an index past the end appends. With two
  // profiles, idx 5 inserts at position 2; on an empty list, idx 0 inserts the first profile.
  if (idx < 0) idx = 0;
  if (idx < profiles.size())
    profiles[idx] = AFtpProfile;
  else
    profiles.insert(std::min<qsizetype>(idx, profiles.size()), AFtpProfile);
  return SafeToFile();
}

bool TConfig::DeleteProfile(int idx) {
  // An out-of-range index changes nothing and writes nothing.
  if (idx < 0 || idx >= FConfigObj.FFtpProfiles.size()) return false;
  FConfigObj.FFtpProfiles.removeAt(idx);
  return SafeToFile();
}
