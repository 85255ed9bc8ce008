#pragma once

#include <QString>

// Values that a page's script takes between double quotes. Pages are
// written in Windows-1252, and a script neither decodes character
// references nor survives a "</script>" inside a string.

// A plain text as the content of a double-quoted script string.
QString ScriptString(const QString& text);

// A text already escaped for a script string, made safe inside the page:
// '<' becomes \x3c, and characters the code page lacks become \uXXXX.
QString ScriptSafe(const QString& escaped);

// A text as the value of a double-quoted attribute.
QString AttributeValue(const QString& text);
