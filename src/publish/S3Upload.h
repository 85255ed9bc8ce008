#pragma once

#include <QString>

#include "publish/S3Client.h"
#include "publish/UsbExport.h"
#include "publish/XportProgress.h"

// One upload of the open project to an S3-compatible bucket.
struct TS3Upload : TPublishRun {
  TS3Target Target;
  QString Prefix;     // the projects' folder in the bucket, may be empty
  QString PublicUrl;  // the bucket's root as players reach it; empty: the endpoint's
};

// The project's folder in the bucket, "qvn/Werbung" (no slash at the ends).
QString S3ProjectPrefix(const TS3Upload& run);
// The destination the file list records: "s3://bucket/qvn/Werbung".
QString S3ServerAddress(const TS3Upload& run);
// The address a playout device loads the published project from.
QString S3PlayerAddress(const TS3Upload& run);

// Uploads the project: media first, then the lists, then the frame page,
// each object with its content type and cache rule; afterwards the objects
// of the project's media and content folders that the project no longer
// has are deleted. Questions and messages are titled "S3-Upload"; may run
// on a worker thread like the FTP upload.
TXportResult UploadToS3(const TS3Upload& run);
