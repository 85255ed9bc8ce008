#pragma once

class QWidget;
class TProjectDoc;

// "Projektinfo drucken": the project's information sheet in the print
// preview (when the configuration asks for it) or to the print dialog,
// which also writes PDF files.
void PrintInfoSheet(TProjectDoc& doc, QWidget* parent);
