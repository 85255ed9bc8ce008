/*
 * Builds publish targets that pair a name and the address players load from with a Run closure
 * that performs the upload. Each closure holds its own copy of the upload settings and fills in
 * the progress hooks and abort flag it is called with before handing that copy to UploadByFtp or
 * UploadToS3. ProfileTarget reads the stored profile's secret first. When the secret cannot be
 * read, the target's run only shows an error; otherwise the profile's kind picks the S3 or FTP
 * path.
 */
#include "publish/PublishTarget.h"

#include "common/UiThread.h"
#include "platform/UserPrompts.h"
#include "publish/FtpProfileEditor.h"

TPublishTarget FtpTarget(const QString& name, TFtpUpload upload) {
  const QString address = PlayerAddress(upload.HttpPath, upload.Project, upload.UseProjDir);
  // The lambda is mutable because it writes Progress and Abort into its captured copy on every
  // run. The address is worked out once, when the target is built.
  return {name, address, [upload](const TXportProgress& progress, const std::atomic<bool>* abort) mutable {
            upload.Progress = progress;
            upload.Abort = abort;
            return UploadByFtp(upload);
          }};
}

TPublishTarget S3Target(const QString& name, TS3Upload upload) {
  const QString address = S3PlayerAddress(upload);
  return {name, address, [upload](const TXportProgress& progress, const std::atomic<bool>* abort) mutable {
            upload.Progress = progress;
            upload.Abort = abort;
            return UploadToS3(upload);
          }};
}

TPublishTarget ProfileTarget(const TFtpProfile& profile, const std::function<TProjectDoc*()>& document,
                             const QString& project, const QString& projectDir,
                             bool alone, std::optional<bool> sendAll, std::optional<bool> deleteOld) {
  QString error;
  // When no secret comes back, `error` holds the reason, and KeyringUnreachableText turns it into
  // the message.
  const std::optional<QString> secret = ProfileSecret(profile, &error);
  const bool s3 = profile.FKind == TFtpProfile::KindS3;
  if (!secret) {
    // The run says why it cannot log in, as a refused login would.
    const QString text = KeyringUnreachableText(profile, error);
    const QString title = ProfileUploadTitle(profile);
    // This target has no address. Its run changes nothing and ends as a transmission error, so the
    // caller treats it like a refused login.
    return {profile.FFtpProfileName, QString(), [text, title](const TXportProgress&, const std::atomic<bool>*) {
              UiThreadPrompts().message(MsgType::Error, title, text);
              return TXportResult::xrTranErr;
            }};
  }
  if (s3) {
    TS3Upload upload = ProfileS3Upload(profile, *secret, project, projectDir);
    upload.Document = document;
    // A lone target both asks before sending and reports the player address. As one of several, it
    // does neither, and the caller sums the targets up.
    upload.AskFirst = upload.ReportAddress = alone;
    upload.SendAll = sendAll;
    return S3Target(profile.FFtpProfileName, upload);
  }
  TFtpUpload upload = ProfileUpload(profile, *secret, project, projectDir);
  upload.Document = document;
  upload.AskFirst = upload.ReportAddress = alone;
  upload.SendAll = sendAll;
  // Only the FTP settings take `deleteOld`; the S3 branch above leaves it out.
  upload.DeleteOld = deleteOld;
  return FtpTarget(profile.FFtpProfileName, upload);
}
