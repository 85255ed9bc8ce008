#pragma once

#include <QStorageInfo>
#include <QString>
#include <QStringList>
#include <functional>

// Where the USB stick lookup reads the system's state; tests point it at a
// fake tree.
struct UsbSystemRoots {
  QString SysBlock = QStringLiteral("/sys/block");
  QString ProcMounts = QStringLiteral("/proc/mounts");
  QString DiskByLabel = QStringLiteral("/dev/disk/by-label");
  // The bytes a folder's file system can still take.
  std::function<qint64(const QString& folder)> FreeBytes = [](const QString& folder) {
    return QStorageInfo(folder).bytesAvailable();
  };
};

// Adds the mount point of every mounted partition of a removable block
// device on the USB bus.
void ListUsbDrives(QStringList& list, const UsbSystemRoots& roots = {});

// The volume label of the device mounted at `mountPoint` (at most 20
// characters), or empty when it has none or nothing is mounted there.
QString GetVolumeLabel(const QString& mountPoint, const UsbSystemRoots& roots = {});
