#pragma once

#include <QString>
#include <optional>

// The desktop's keyring (the Secret Service of GNOME Keyring or KWallet),
// which keeps the secrets of publishing profiles outside the configuration
// file. Each call waits for the keyring's answer; where no keyring can be
// reached (no desktop session, as in a cron job) it fails with the reason.
namespace SecretStore {

bool Store(const QString& item, const QString& secret, QString* error = nullptr);
// An item never stored is an empty secret.
std::optional<QString> Read(const QString& item, QString* error = nullptr);
// Removing an item that is not there succeeds.
bool Remove(const QString& item, QString* error = nullptr);

}  // namespace SecretStore
