#pragma once

#include <QString>

// The maker's online help in the user's browser: its start page, or the
// page of one topic (the dialog's name in lower case, "slideshow").
QString HelpAddress(const QString& topic = QString());
void OpenHelp(const QString& topic = QString());
