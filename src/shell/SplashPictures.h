#pragma once

#include <QPixmap>

// The program's own pictures, drawn rather than shipped as files so they
// scale cleanly: the monitor of the splash and the banner that the splash
// and the main window's header show.
QPixmap MonitorPicture(const QSize& size);
QPixmap BannerPicture(const QSize& size);
