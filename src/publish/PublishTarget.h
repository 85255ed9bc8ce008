#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <optional>

#include "config/ConfigManager.h"
#include "publish/FtpUpload.h"
#include "publish/S3Upload.h"

// One destination of a publish run, whatever its kind: its name, the
// address players load the project from, and the run itself.
struct TPublishTarget {
  QString Name;
  QString Address;
  std::function<TXportResult(const TXportProgress& progress, const std::atomic<bool>* abort)> Run;
};

TPublishTarget FtpTarget(const QString& name, TFtpUpload upload);
TPublishTarget S3Target(const QString& name, TS3Upload upload);

// A stored profile as a destination. Alone, a run asks first and reports
// the player address as the publish page always did; `alone` false makes
// it one of several, asked about and summed up together, sending all or
// only what changed as `sendAll` says, and removing the server's old files
// first as `deleteOld` says.
// `document` looks up the open project being sent.
TPublishTarget ProfileTarget(const TFtpProfile& profile, const std::function<TProjectDoc*()>& document,
                             const QString& project, const QString& projectDir,
                             bool alone, std::optional<bool> sendAll = std::nullopt,
                             std::optional<bool> deleteOld = std::nullopt);
