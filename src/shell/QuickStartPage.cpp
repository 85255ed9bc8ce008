/*
 * Builds the quick-start group box from the fixed steps table. It stacks each step's heading, jump
 * button and wrapped text downward and sizes the box to the last text. Each button emits JumpTo
 * with its step's page index; the page itself switches nothing.
 */
#include "shell/QuickStartPage.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "shell/PageWidgets.h"

namespace {

// heading and button are captions; page is the main-window page index that JumpTo sends.
struct TStep {
  const char16_t* heading;
  const char16_t* button;
  int page;
  const char16_t* text;
};

// Text starts at x 25, so 25 + 725 = 750. That is the right edge the buttons align to, and it
// leaves 25 px inside the 775-wide group box.
constexpr int textWidth = 725;

// The pages are those of the main window: project, screen format, content, publish.
constexpr TStep steps[] = {
    {u"1. Schritt - Projektverwaltung", u"Projekt", 0,
     u"Beginnen Sie mit dem Anlegen eines neuen Projektes. \rDas Projekteverzeichnis mit dem Namen \"Quorvan\" "
     u"befindet sich in Ihrem persönlichen Dokumente-Ordner. Dieses Verzeichnis wird beim ersten Aufruf automatisch "
     u"angelegt. Sie haben die Möglichkeit, den Speicherort Ihrer Projekte zu verändern.\rMit dem ersten Aufruf des "
     u"Authoring Tools wird ebenfalls automatisch ein leeres Projekt (\"MyQvnProject\") angelegt. Sie können "
     u"jederzeit neue Projekte anlegen, umbenennen und löschen."},
    {u"2. Schritt - Wahl des Monitorformats", u"Bildformat", 1,
     u"Im zweiten Schritt bestimmen Sie Format des Playout-Monitors.\rWählen Sie aus den vorgegebenen Pixelformaten "
     u"das passende heraus oder geben Sie die Pixelzahl Ihres Displays manuell ein. Legen Sie dann die Orientierung "
     u"des Bildschirms fest. Sie können ihn sowohl hochkant als auch kopfstehend platzieren."},
    {u"3. Schritt - Gestaltung", u"Inhalt", 2,
     u"Im dritten und wichtigsten Schritt füllen Sie Ihr Signage mit Inhalt.\rWählen Sie aus Ihrem Fundus "
     u"Mediendateien (Bilder, Videos, Dokumente) aus, platzieren Sie diese auf der stilisierten Displayfläche und "
     u"passen deren Größe und Position an. Aus einem Vorlagenkatalog können Sie vorgefertigte Medienelemente wie "
     u"Slideshow, Ticker usw. auswählen und in Ihr Signage einbauen."},
    {u"4. Schritt - Veröffentlichen", u"Veröffentlichen", 3,
     u"Veröffentlichen Sie nun das Ergebnis Ihrer Arbeit.\rNormalerweise werden Sie Ihr Quorvan-Projekt auf einem "
     u"Web-Server bereitstellen, um den erstellten Inhalt auf beliebig vielen und an beliebigene Orten aufgestellten "
     u"Quorvan-Playout-Systemen darzustellen. Mit einem einzigen Klick werden alle für das Projekt notwendigen Daten "
     u"per FTP zu Ihrem Server übertragen.\rWollen Sie Ihre Infos auf nur einem System wiedergeben, das obendrein "
     u"auch nicht online ist, dann speichern Sie das Projekt auf einem USB Memory-Stick und und stecken Sie ihn an "
     u"das Playout-System. "},
};

}  // namespace

TQuickStartPage::TQuickStartPage(QWidget* parent) : QWidget(parent) {
  gbQuickStart = new QGroupBox(QStringLiteral("Schnellstart"), this);
  // top is the y of the next heading. lastBottom is the first y below the latest text and is used
  // for the box height.
  int top = 25;
  int lastBottom = top;
  for (const TStep& step : steps) {
    auto* heading = new QLabel(QString::fromUtf16(step.heading), gbQuickStart);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setStyleSheet(QStringLiteral("QLabel { color: grey; }"));
    heading->adjustSize();
    heading->move(25, top);
    auto* button = new QPushButton(QString::fromUtf16(step.button), gbQuickStart);
    button->adjustSize();
    // Buttons are at least 110 px wide, so short captions give buttons of equal size.
    button->resize(std::max(button->width(), 110), button->height());
    // Right-aligns the button at x 750 and lifts it 4 px against the heading's top.
    button->move(750 - button->width(), top - 4);
    button->setProperty("tag", step.page);
    // The page index is copied so the lambda captures an int, not a reference to the loop's step.
    const int page = step.page;
    connect(button, &QPushButton::clicked, this, [this, page] { emit JumpTo(page); });
    StepButtons.append(button);
    QLabel* label = NewTextLabel(QString::fromUtf16(step.text), gbQuickStart, textWidth);
    // QRect::bottom() is top+height-1, so +1 gives the first free y and +7 is the gap below the
    // heading.
    PlaceTextLabel(label, 25, heading->geometry().bottom() + 1 + 7, textWidth);
    lastBottom = label->geometry().bottom() + 1;
    // Each new step starts 15 px below the previous step's text.
    top = lastBottom + 15;
  }
  // The box ends 20 px below the last text. For example, a last label ending at y 400 gives a box
  // 420 tall, placed at y 25.
  gbQuickStart->setGeometry(20, 25, 775, lastBottom + 20);
}
