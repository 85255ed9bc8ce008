// The size control on its own: what it takes, what Escape selects, and
// when its handles size.

#include "canvas/SizeControl.h"
#include "support/TestSupport.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The owner gives the size control the keys first, as the canvas does.
struct Owner : QWidget {
  TSizeCtrl* control = nullptr;
  void keyPressEvent(QKeyEvent* event) override {
    if (!control || !control->HandleKey(event->key(), event->modifiers())) QWidget::keyPressEvent(event);
  }
};

class SizeControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner.resize(400, 300);
    surface = new QWidget(&owner);
    surface->setGeometry(0, 0, 400, 300);
    outer = place(surface, QRect(20, 20, 200, 150));
    inner = place(outer, QRect(10, 10, 80, 60));
    other = place(surface, QRect(250, 50, 100, 100));
    hidden = place(surface, QRect(250, 200, 50, 50));
    hidden->hide();
    control = new TSizeCtrl(&owner, surface);
    owner.control = control;
    for (QWidget* w : {outer, inner, other, hidden}) control->RegisterControl(w);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  }
  static QWidget* place(QWidget* parent, const QRect& at) {
    auto* w = new QWidget(parent);
    w->setGeometry(at);
    return w;
  }
  QList<QWidget*> handles() const {
    QList<QWidget*> shown;
    for (QWidget* w : owner.findChildren<QWidget*>())
      if (w->property("qvnBtnPos").isValid() && w->isVisible()) shown.append(w);
    return shown;
  }
  static QList<QWidget*> targets(const TSizeCtrl& c) {
    QList<QWidget*> all;
    for (int i = 0; i < c.TargetCount(); ++i) all.append(c.Targets(i));
    return all;
  }

  Owner owner;
  QWidget* surface = nullptr;
  QWidget *outer = nullptr, *inner = nullptr, *other = nullptr, *hidden = nullptr;
  TSizeCtrl* control = nullptr;
};

TEST_F(SizeControlTest, AHiddenControlIsNotTakenAndEscapeSelectsTheOneAround) {
  hidden->show();
  QTest::mouseClick(hidden, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(control->TargetCount(), 0) << "registered while hidden";

  QTest::mouseClick(inner, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(targets(*control), QList<QWidget*>{inner});
  QTest::keyClick(&owner, Qt::Key_Escape);
  EXPECT_EQ(targets(*control), QList<QWidget*>{outer});
  QTest::keyClick(&owner, Qt::Key_Escape);
  EXPECT_TRUE(targets(*control).isEmpty()) << "the surface itself is no target";
}

TEST_F(SizeControlTest, ADragTellsHowFarItMoved) {
  QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(5, 5));
  QSignalSpy steps(control, &TSizeCtrl::OnDuringSizeMove);
  const QPoint start = other->mapToGlobal(QPoint(5, 5));
  QTest::mousePress(other, Qt::LeftButton, {}, QPoint(5, 5));
  QWidget* grabber = QWidget::mouseGrabber();
  ASSERT_NE(grabber, nullptr);
  QTest::mouseMove(grabber, grabber->mapFromGlobal(start + QPoint(7, 3)));
  ASSERT_FALSE(steps.isEmpty());
  EXPECT_EQ(steps.last(), (QList<QVariant>{7, 3, QVariant::fromValue(scsMoving)}));
  EXPECT_EQ(control->DragPointer(), start + QPoint(7, 3));
  QTest::mouseRelease(grabber, Qt::LeftButton, {}, grabber->mapFromGlobal(start + QPoint(7, 3)));
  EXPECT_EQ(other->pos(), QPoint(257, 53));
}

// With several targets and sizing them together switched off, the
// handles are grey and neither they nor Shift+arrows size; moving still does.
TEST_F(SizeControlTest, WithoutSizingTogetherASelectionOfSeveralOnlyMoves) {
  control->SetMultiTargetResize(false);
  QTest::mouseClick(outer, Qt::LeftButton, {}, QPoint(150, 120));
  QTest::mouseClick(other, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
  ASSERT_EQ(control->TargetCount(), 2);
  ASSERT_FALSE(handles().isEmpty());
  for (QWidget* h : handles()) EXPECT_EQ(h->property("qvnBtnColor").value<QColor>(), QColor(Qt::gray));
  QWidget* corner = handles().first();
  QTest::mousePress(corner, Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "no sizing starts";
  QTest::mouseRelease(corner, Qt::LeftButton, {}, QPoint(4, 4));
  QTest::keyClick(&owner, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(other->size(), QSize(100, 100));
  QTest::keyClick(&owner, Qt::Key_Right);
  EXPECT_EQ(other->pos(), QPoint(251, 50));

  control->SetMultiTargetResize(true);
  for (QWidget* h : handles()) EXPECT_EQ(h->property("qvnBtnColor").value<QColor>(), QColor(Qt::darkBlue));
  QTest::keyClick(&owner, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(other->size(), QSize(101, 100));
}

}  // namespace
