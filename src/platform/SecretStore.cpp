#include "platform/SecretStore.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

const QString service = QStringLiteral("Quorvan");

// Runs a keyring job to its end; the keyring answers through the event loop.
bool finish(QKeychain::Job& job, const QString& item, QString* error) {
  job.setAutoDelete(false);
  job.setKey(item);
  QEventLoop answered;
  QObject::connect(&job, &QKeychain::Job::finished, &answered, &QEventLoop::quit);
  QTimer::singleShot(0, &job, [&job] { job.start(); });
  answered.exec();
  if (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound) return true;
  if (error) *error = job.errorString();
  return false;
}

}  // namespace

namespace SecretStore {

bool Store(const QString& item, const QString& secret, QString* error) {
  QKeychain::WritePasswordJob job(service);
  job.setTextData(secret);
  return finish(job, item, error);
}

std::optional<QString> Read(const QString& item, QString* error) {
  QKeychain::ReadPasswordJob job(service);
  if (!finish(job, item, error)) return std::nullopt;
  return job.textData();
}

bool Remove(const QString& item, QString* error) {
  QKeychain::DeletePasswordJob job(service);
  return finish(job, item, error);
}

}  // namespace SecretStore
