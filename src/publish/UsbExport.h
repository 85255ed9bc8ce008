#pragma once

#include <functional>

#include "common/UsbDrives.h"
#include "publish/MailUpdate.h"

#include <QString>

class TProjectDoc;

// How a publish run ended.
enum class TXportResult { xrOk, xrNoStick, xrCancel, xrNoConn, xrTranErr, xrNoMupd, xrUnknown };

// One export of the open project to a USB stick.
struct TUsbExport {
  std::function<TProjectDoc*()> Document;  // the open project, as a publish run has it
  QString Project;     // the project's folder name
  QString ProjectDir;  // the projects directory
  bool UseProjDir = true;
  UsbSystemRoots Roots;
  TXportProgress Progress;
  // A folder the caller named (a stick's mount point): used as it is, no
  // stick is looked for or asked about.
  QString Target;
  // Without a stick the user is offered to choose a folder instead (the
  // desktop; the command line names one with --usb).
  bool OfferFolder = false;
};

// Copies the project onto a stick the user confirms or chooses (into a
// folder of the project's name with UseProjDir), sends pending mail-update
// files and tells the path the playout device needs. Every failure and
// cancel is told in a box titled "Export auf USB-Stick". May run on a worker
// thread, which then hands its questions to the main thread.
TXportResult ExportToUsb(const TUsbExport& run);
