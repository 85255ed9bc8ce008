#include "platform/SecretStore.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

const QString service = QStringLiteral("Quorvan");
// Long enough for the user to unlock the keyring in its own window.
constexpr int answerTimeoutMs = 60000;

// Runs a keyring job to its end; the keyring answers through the event loop.
// Meanwhile the user's input waits, so nothing changes the profile being
// stored; a loop ended by anything but the answer (the program quitting, no
// answer in time) counts as a failure, never as a stored secret.
bool finish(QKeychain::Job& job, const QString& item, QString* error) {
  job.setAutoDelete(false);
  job.setKey(item);
  bool answered = false;
  QEventLoop waiting;
  QObject::connect(&job, &QKeychain::Job::finished, &waiting, [&answered, &waiting] {
    answered = true;
    waiting.quit();
  });
  QTimer::singleShot(0, &job, [&job] { job.start(); });
  QTimer::singleShot(answerTimeoutMs, &waiting, &QEventLoop::quit);
  waiting.exec(QEventLoop::ExcludeUserInputEvents);
  if (!answered) {
    if (error) *error = QStringLiteral("Der Schlüsselbund hat nicht geantwortet.");
    return false;
  }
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
