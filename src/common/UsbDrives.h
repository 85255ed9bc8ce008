#pragma once

#include <QString>
#include <QStringList>

// Where the USB stick lookup reads the system's state; tests point it at a
// fake tree.
struct UsbSystemRoots {
  QString SysBlock = QStringLiteral("/sys/block");
  QString ProcMounts = QStringLiteral("/proc/mounts");
  QString DiskByLabel = QStringLiteral("/dev/disk/by-label");
};

// Adds the mount point of every mounted partition of a removable block
// device on the USB bus.
void ListUsbDrives(QStringList& list, const UsbSystemRoots& roots = {});

// The volume label of the device mounted at `mountPoint` (at most 20
// characters), or empty when it has none or nothing is mounted there.
QString GetVolumeLabel(const QString& mountPoint, const UsbSystemRoots& roots = {});
