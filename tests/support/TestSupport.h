#pragma once

#include "platform/ScriptedPrompts.h"

#include <QByteArray>
#include <QString>
#include <ostream>

// The scripted prompts installed for every test; cleared before each test.
ScriptedPrompts& testPrompts();

QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);

// A file of tests/data.
QString TestData(const QString& name);

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toUtf8().toStdString() << '"'; }

// A one-page PDF document with the given media box and page rotation,
// drawing a filled rectangle so its picture is not blank.
QByteArray MakePdf(int width, int height, int rotate);
