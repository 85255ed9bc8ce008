#include "shell/PublishPage.h"

#include "common/AppContext.h"
#include "projects/PictureOptimizer.h"
#include "projects/ProjectManager.h"

#include <QGroupBox>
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
}

void TPublishPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  gbExpPrep->setGeometry(20, 25, 775, 60);
  btnOptimize->setGeometry(775 - 25 - 150, 22, 150, 26);
  btnPicOpt->setGeometry(btnOptimize->x() - 15 - 26, 22, 26, 26);
}
