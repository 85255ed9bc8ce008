#include "shell/PublishPage.h"

#include "common/AppContext.h"
#include "config/ConfigManager.h"
#include "projects/PictureOptimizer.h"
#include "projects/ProjectManager.h"
#include "publish/UsbExport.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

TPublishPage::TPublishPage(QWidget* parent) : QWidget(parent) {
  gbExpPrep = new QGroupBox(QStringLiteral("Export vorbereiten"), this);
  btnOptimize = new QPushButton(QStringLiteral("Bilder optimieren"), gbExpPrep);
  btnOptimize->setToolTip(QStringLiteral("Bilder mit unnötig großer Auflösung werden verkleinert"));
  btnPicOpt = new QToolButton(gbExpPrep);
  btnPicOpt->setText(QStringLiteral("!"));
  btnPicOpt->setToolTip(QStringLiteral("Bitte beachten!"));
  connect(btnOptimize, &QPushButton::clicked, this, [] {
    if (TProjMan* projects = appContext().ProjMan) OptimizePictures(*projects);
  });
  connect(btnPicOpt, &QToolButton::clicked, this, &ShowPictureOptimizationHint);

  gbExpUSB = new QGroupBox(QStringLiteral("USB Memory Stick"), this);
  auto* lbExpUSB = new QLabel(QStringLiteral("Speichern Sie Ihr Projekt auf einem USB-Stick, um es auf einem "
                                             "Quorvan-Playout-System ohne Online-Verbindung abzuspielen."),
                              gbExpUSB);
  lbExpUSB->setWordWrap(true);
  lbExpUSB->setGeometry(15, 25, 480, 40);
  btnExpUSB = new QPushButton(QStringLiteral("Projekt auf USB Stick speichern"), gbExpUSB);
  connect(btnExpUSB, &QPushButton::clicked, this, [this] {
    const AppContext& app = appContext();
    if (!app.ProjMan) return;
    btnExpUSB->setEnabled(false);
    TUsbExport run;
    run.Project = app.ProjMan->CurrentProject();
    run.ProjectDir = app.ProjMan->ProjectDir();
    run.UseProjDir = !app.Config || app.Config->UseProjectDir();
    run.Progress = {[](const QString&) {}, [](int) {}, [](int) {}, [] {}};
    ExportToUsb(run);
    btnExpUSB->setEnabled(true);
  });
}

void TPublishPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  gbExpPrep->setGeometry(20, 25, 775, 60);
  btnOptimize->setGeometry(775 - 25 - 150, 22, 150, 26);
  btnPicOpt->setGeometry(btnOptimize->x() - 15 - 26, 22, 26, 26);
  gbExpUSB->setGeometry(20, 100, 775, 110);
  btnExpUSB->setGeometry(775 - 25 - 250, 70, 250, 28);
}
