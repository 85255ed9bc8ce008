#pragma once

#include <QStringList>
#include <QWidget>

// The main window's status bar: five panels, each text written in navy at
// the panel's top left corner.
class StatusPanels : public QWidget {
  Q_OBJECT
 public:
  static constexpr int PanelCount = 5;

  explicit StatusPanels(QWidget* parent = nullptr);

  void SetPanelWidths(const QList<int>& widths);
  const QList<int>& PanelWidths() const { return FWidths; }
  void SetPanelText(int index, const QString& text);
  QString PanelText(int index) const { return FTexts.value(index); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<int> FWidths{280, 300, 50, 60, 38};
  QStringList FTexts = QStringList(PanelCount, QString());
};
