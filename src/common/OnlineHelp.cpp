/*
 * Builds the help address from an optional topic and hands it to ShellOpen, passing a German
 * caption and failure message.
 */
#include "common/OnlineHelp.h"

#include "common/FileOps.h"

QString HelpAddress(const QString& topic) {
  const QString start = QStringLiteral("https://www.quorvan.de/hilfe");
  return topic.isEmpty() ? start : start + QLatin1Char('/') + topic;
}

void OpenHelp(const QString& topic) {
  ShellOpen(QStringLiteral("Hilfe"), QStringLiteral("Die Hilfe konnte nicht geöffnet werden."), QStringLiteral("open"),
            QString(), HelpAddress(topic));
}
