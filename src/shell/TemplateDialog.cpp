/*
 * Shows the object templates from ObjectTemplates() as picture tiles, the user's own ahead of the
 * built-in ones. FTemplates is kept in the same order as the list rows, so the current row indexes
 * the chosen template. Fill rebuilds both and reselects by name; it runs at construction, after a
 * rename or delete, and whenever the window is activated. ShowState enables Insert for any
 * selection, but Rename and Delete only for non-built-in entries. A dragged item carries its name
 * under TemplateMimeType.
 */
#include "shell/TemplateDialog.h"

#include "platform/UserPrompts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QSize pictureSize(160, 100);

// The list whose pictures are dragged onto the canvas by their names.
class TTemplateList : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  // Only the first dragged item's name goes into the data, as UTF-8; an empty selection yields
  // empty mime data.
  QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override {
    auto* data = new QMimeData;
    if (!items.isEmpty()) data->setData(QString::fromLatin1(TemplateMimeType), items.first()->text().toUtf8());
    return data;
  }
};

// The template's picture in the middle of a light tile, so that pictures
// of every shape line up.
QIcon tileOf(const TTemplate& entry) {
  // The tile is always 160×100, and the picture is fitted into 152×92 and centred. For example, a
  // 400×400 picture becomes 92×92 and is drawn at (34, 4); an unreadable picture leaves the plain
  // grey tile.
  QPixmap tile(pictureSize);
  tile.fill(QColor(235, 235, 235));
  const QImage picture(entry.Picture);
  if (!picture.isNull()) {
    const QImage scaled = picture.scaled(pictureSize - QSize(8, 8), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter(&tile).drawImage((pictureSize.width() - scaled.width()) / 2, (pictureSize.height() - scaled.height()) / 2,
                              scaled);
  }
  return QIcon(tile);
}

}  // namespace

TTemplateDialog::TTemplateDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Vorlagen"));
  auto* layout = new QVBoxLayout(this);
  lbTemplates = new TTemplateList(this);
  lbTemplates->setDragEnabled(true);
  lbTemplates->setDragDropMode(QAbstractItemView::DragOnly);
  lbTemplates->setViewMode(QListView::IconMode);
  lbTemplates->setIconSize(pictureSize);
  // Each grid cell is 184×144, which leaves room under the tile for the wrapped name. The minimum
  // size fits four columns by two rows: 4·184+24 = 760 by 2·144+16 = 304.
  lbTemplates->setGridSize(pictureSize + QSize(24, 44));
  lbTemplates->setResizeMode(QListView::Adjust);
  lbTemplates->setMovement(QListView::Static);
  lbTemplates->setWordWrap(true);
  lbTemplates->setMinimumSize(4 * (pictureSize.width() + 24) + 24, 2 * (pictureSize.height() + 44) + 16);
  layout->addWidget(lbTemplates);
  auto* buttons = new QHBoxLayout;
  btnInsert = new QPushButton(QStringLiteral("Einfügen"), this);
  btnInsert->setDefault(true);
  btnRename = new QPushButton(QStringLiteral("Umbenennen ..."), this);
  btnDelete = new QPushButton(QStringLiteral("Löschen"), this);
  btnClose = new QPushButton(QStringLiteral("Schließen"), this);
  for (QPushButton* button : {btnInsert, btnRename, btnDelete}) buttons->addWidget(button);
  buttons->addStretch();
  buttons->addWidget(btnClose);
  layout->addLayout(buttons);
  connect(btnInsert, &QPushButton::clicked, this, &TTemplateDialog::InsertSelected);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
  connect(btnRename, &QPushButton::clicked, this, &TTemplateDialog::RenameSelected);
  connect(btnDelete, &QPushButton::clicked, this, &TTemplateDialog::DeleteSelected);
  connect(lbTemplates, &QListWidget::itemDoubleClicked, this, &TTemplateDialog::InsertSelected);
  connect(lbTemplates, &QListWidget::currentRowChanged, this, &TTemplateDialog::ShowState);
  Fill();
}

void TTemplateDialog::Fill(const QString& selected) {
  // The user's own first: those are the ones looked for most.
  FTemplates = ObjectTemplates();
  // stable_partition keeps the catalogue's order within each group.
  std::stable_partition(FTemplates.begin(), FTemplates.end(), [](const TTemplate& entry) { return !entry.Builtin; });
  lbTemplates->clear();
  for (const TTemplate& entry : std::as_const(FTemplates)) {
    auto* item = new QListWidgetItem(tileOf(entry), entry.Name, lbTemplates);
    item->setToolTip(entry.Builtin ? entry.Name + QStringLiteral(" (mitgeliefert)") : entry.Name + QStringLiteral(" (eigene Vorlage)"));
    // If several entries match, the last one stays current.
    if (entry.Name == selected) lbTemplates->setCurrentItem(item);
  }
  // If no name matches (or none was given), the selection falls back to the first row. An empty
  // list leaves no selection, and ShowState then disables all three buttons.
  if (!lbTemplates->currentItem() && lbTemplates->count() > 0) lbTemplates->setCurrentRow(0);
  ShowState();
}

std::optional<TTemplate> TTemplateDialog::Selected() const {
  const int row = lbTemplates->currentRow();
  // currentRow is -1 when nothing is selected, so the bounds check also covers an empty list.
  return row >= 0 && row < FTemplates.size() ? std::optional(FTemplates[row]) : std::nullopt;
}

bool TTemplateDialog::event(QEvent* event) {
  // The selection is carried over by name, so a template renamed meanwhile falls back to the first
  // row.
  if (event->type() == QEvent::WindowActivate) {
    const std::optional<TTemplate> selected = Selected();
    Fill(selected ? selected->Name : QString());
  }
  return QDialog::event(event);
}

void TTemplateDialog::InsertSelected() {
  if (const std::optional<TTemplate> selected = Selected()) emit Insert(*selected);
}

void TTemplateDialog::ShowState() {
  const std::optional<TTemplate> selected = Selected();
  btnInsert->setEnabled(selected.has_value());
  btnRename->setEnabled(selected && !selected->Builtin);
  btnDelete->setEnabled(selected && !selected->Builtin);
}

void TTemplateDialog::RenameSelected() {
  const std::optional<TTemplate> selected = Selected();
  if (!selected || selected->Builtin) return;
  const auto name = prompts().inputString(QStringLiteral("Vorlage umbenennen"),
                                          QStringLiteral("Neuer Name für \"%1\":").arg(selected->Name), selected->Name);
  // A cancelled prompt, an unchanged name or a failed rename leaves the list as it is. On success
  // the new name is selected.
  if (!name || *name == selected->Name || !RenameObjectTemplate(*selected, *name)) return;
  Fill(*name);
}

void TTemplateDialog::DeleteSelected() {
  const std::optional<TTemplate> selected = Selected();
  if (!selected || selected->Builtin) return;
  // The default answer is No; only an explicit Yes deletes.
  if (prompts().message(MsgType::Confirmation, QStringLiteral("Vorlage löschen"),
                        QStringLiteral("Wollen Sie die Vorlage \"%1\" wirklich löschen?").arg(selected->Name), mbYes | mbNo,
                        mbNo) != mbYes)
    return;
  DeleteObjectTemplate(*selected);
  // No name is passed, so the first row becomes current.
  Fill();
}
