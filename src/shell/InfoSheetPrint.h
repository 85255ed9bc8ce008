#pragma once

class QWidget;

// "Projektinfo drucken": the open project's information sheet in the print
// preview (when the configuration asks for it) or to the print dialog,
// which also writes PDF files.
void PrintInfoSheet(QWidget* parent);
