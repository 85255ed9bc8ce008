#pragma once

#include <QString>

// The program's log file "logfile.txt" beside the configuration file.
QString LogFilePath();

// Creates or empties the log file and returns its path.
QString ResetLogFile();

// Appends one line; with `withTime` it starts with "yyyy-mm-dd hh:nn:ss ".
void AppendLog(const QString& text, bool withTime);
