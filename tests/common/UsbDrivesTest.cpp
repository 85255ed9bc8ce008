/*
 * Checks USB drive lookup against a fake system tree in a temporary folder, passed in as
 * UsbSystemRoots in place of the real paths. ListUsbDrives keeps the mount points of partitions
 * whose disk is removable and lies on a usb bus path, decoding octal escapes from mounts.
 * GetVolumeLabel finds a label by mount point through the by-label links, whose names use hex
 * escapes.
 */
#include "common/UsbDrives.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A fake /sys, /proc/mounts and /dev/disk/by-label: sdb is a USB stick with
// two mounted partitions, sdc a removable disk on SATA, sda a fixed disk.
class UsbDrivesTest : public testing::Test {
 protected:
  void SetUp() override {
    const QString root = dir.path();
    addDisk(QStringLiteral("sda"), QStringLiteral("pci0000:00/ata1/host0"), "0");
    addDisk(QStringLiteral("sdb"), QStringLiteral("pci0000:00/usb2/2-1/host6"), "1");
    addDisk(QStringLiteral("sdc"), QStringLiteral("pci0000:00/ata2/host1"), "1");
    WriteBytes(root + QStringLiteral("/mounts"),
               "/dev/sda1 / ext4 rw 0 0\n"
               "/dev/sdb1 /media/anna/MEIN\\040STICK vfat rw 0 0\n"
               "/dev/sdb2 /media/anna/DATEN vfat rw 0 0\n"
               "/dev/sdc1 /media/sata ext4 rw 0 0\n"
               "proc /proc proc rw 0 0\n");
    QDir().mkpath(root + QStringLiteral("/by-label"));
    // The label link writes its space as \x20, unlike \040 in mounts, so both decodings must
    // arrive at MEIN STICK.
    QFile::link(QStringLiteral("../../sdb1"), root + QStringLiteral("/by-label/MEIN\\x20STICK"));
    roots = {root + QStringLiteral("/sys/block"), root + QStringLiteral("/mounts"),
             root + QStringLiteral("/by-label")};
  }

  void addDisk(const QString& name, const QString& bus, const QByteArray& removable) {
    const QString device = dir.path() + QStringLiteral("/sys/devices/") + bus + QLatin1Char('/') + name;
    QDir().mkpath(device);
    WriteBytes(device + QStringLiteral("/removable"), removable + "\n");
    QDir().mkpath(dir.path() + QStringLiteral("/sys/block"));
    // Each /sys/block entry is a link into the device path, whose bus part tells USB from ATA and
    // which holds the removable flag.
    QFile::link(device, dir.path() + QStringLiteral("/sys/block/") + name);
  }

  QTemporaryDir dir;
  UsbSystemRoots roots;
};

TEST_F(UsbDrivesTest, ListsMountedPartitionsOfUsbSticksOnly) {
  QStringList drives;
  ListUsbDrives(drives, roots);
  // sdc is removable but on ATA, sda is fixed and the proc line is no device, so only sdb's two
  // partitions remain, in mounts order.
  EXPECT_EQ(drives, (QStringList{QStringLiteral("/media/anna/MEIN STICK"), QStringLiteral("/media/anna/DATEN")}));
}

TEST_F(UsbDrivesTest, VolumeLabelByMountPoint) {
  EXPECT_EQ(GetVolumeLabel(QStringLiteral("/media/anna/MEIN STICK"), roots), QStringLiteral("MEIN STICK"));
  // DATEN has no label link and /nowhere is no mount point, so both give an empty label.
  EXPECT_EQ(GetVolumeLabel(QStringLiteral("/media/anna/DATEN"), roots), QString());
  EXPECT_EQ(GetVolumeLabel(QStringLiteral("/nowhere"), roots), QString());
}

}  // namespace
