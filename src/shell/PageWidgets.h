#pragma once

#include <QString>

class QLabel;
class QWidget;

// The bold title bar of an option group: black on light grey.
QLabel* NewTitleLabel(const QString& text, QWidget* parent, int pixelSize = 16);
// A word-wrapped explanatory text ("\r" breaks lines) of fixed width whose
// height follows its text.
QLabel* NewTextLabel(const QString& text, QWidget* parent, int width);
// Puts a text label at `left`, `top` and fits its height to its text.
void PlaceTextLabel(QLabel* label, int left, int top, int width);
