/*
 * Finds mounted USB sticks and their volume labels from the system's views of mounts, block
 * devices and labelled disks, all read from the paths in UsbSystemRoots. Device and mount point
 * pairs come from the mounts file. Block devices are kept when marked removable and their device
 * path runs through a USB controller; every mount of that disk or of one of its partitions is then
 * reported.
 */
#include "common/UsbDrives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

struct Mount {
  QString device;
  QString mountPoint;
};

// /proc/mounts and /dev/disk/by-label write blanks and other bytes as \NNN
// (octal) or \xNN (hex).
QString unescape(const QString& text) {
  // Example: "My\040Stick" becomes "My Stick". The bytes are gathered first and decoded as UTF-8
  // at the end, so a character escaped as several \xNN bytes comes back whole.
  static const QRegularExpression escape(QStringLiteral(R"(\\(?:x([0-9a-fA-F]{2})|([0-7]{3})))"));
  QByteArray out;
  qsizetype pos = 0;
  auto it = escape.globalMatch(text);
  while (it.hasNext()) {
    const auto m = it.next();
    out += text.mid(pos, m.capturedStart() - pos).toUtf8();
    out += char(m.captured(1).isEmpty() ? m.captured(2).toInt(nullptr, 8) : m.captured(1).toInt(nullptr, 16));
    pos = m.capturedEnd();
  }
  out += text.mid(pos).toUtf8();
  return QString::fromUtf8(out);
}

QList<Mount> readMounts(const QString& procMounts) {
  QList<Mount> mounts;
  QFile file(procMounts);
  if (!file.open(QIODevice::ReadOnly)) return mounts;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const QList<QByteArray> parts = line.split(' ');
    // Only the first two space-separated fields, device and mount point, are used. Sources not
    // under /dev/ are dropped, and an unreadable file yields no mounts.
    if (parts.size() >= 2 && parts[0].startsWith("/dev/"))
      mounts.append({QString::fromUtf8(parts[0]), unescape(QString::fromUtf8(parts[1]))});
  }
  return mounts;
}

QString readLine(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

// A removable disk whose device path runs through a USB controller.
bool isUsbStick(const QFileInfo& block) {
  // A missing or unreadable flag file reads as empty and so counts as not removable.
  if (readLine(block.filePath() + QStringLiteral("/removable")) != QStringLiteral("1")) return false;
  const QString device = block.isSymLink() ? block.symLinkTarget() : block.canonicalFilePath();
  return device.contains(QStringLiteral("/usb"));
}

}  // namespace

void ListUsbDrives(QStringList& list, const UsbSystemRoots& roots) {
  const QList<Mount> mounts = readMounts(roots.ProcMounts);
  const QFileInfoList blocks = QDir(roots.SysBlock).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
  for (const QFileInfo& block : blocks) {
    if (!isUsbStick(block)) continue;
    const QString disk = QStringLiteral("/dev/") + block.fileName();
    for (const Mount& m : mounts) {
      const QString rest = m.device.mid(disk.size());
      // The test after the prefix keeps partitions and rejects longer disk names: for /dev/sdb,
      // /dev/sdb1 passes and /dev/sdbc does not, and /dev/mmcblk0p1 passes for /dev/mmcblk0. The
      // list is appended to, never cleared.
      if (m.device.startsWith(disk) && (rest.isEmpty() || rest.front().isDigit() || rest.front() == u'p'))
        list.append(m.mountPoint);
    }
  }
}

QString GetVolumeLabel(const QString& mountPoint, const UsbSystemRoots& roots) {
  QString device;
  for (const Mount& m : readMounts(roots.ProcMounts))
    if (m.mountPoint == mountPoint) device = m.device;
  if (device.isEmpty()) return QString();
  const QDir byLabel(roots.DiskByLabel);
  for (const QFileInfo& link : byLabel.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
    if (QFileInfo(link.symLinkTarget()).fileName() == QFileInfo(device).fileName())
      return unescape(link.fileName()).left(20);
  }
  return QString();
}
