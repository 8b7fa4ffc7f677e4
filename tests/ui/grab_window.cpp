// grab_window WINDOW-ID FILE.png: saves what an X11 window shows, for the
// window test under Xvfb. Fails on an image of a single colour, which is what
// a window that was never drawn gives.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char* argv[]) {
  QGuiApplication application(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  bool ok = false;
  const WId window = args.size() == 3 ? args[1].toULongLong(&ok, 0) : 0;
  if (!ok) {
    std::fputs("usage: grab_window WINDOW-ID FILE.png\n", stderr);
    return 2;
  }
  const QImage image = QGuiApplication::primaryScreen()->grabWindow(window).toImage();
  if (image.isNull() || !image.save(args[2], "PNG")) {
    std::fputs("grab_window: could not grab or save the window\n", stderr);
    return 1;
  }
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != first) return 0;
  std::fputs("grab_window: the window shows a single colour\n", stderr);
  return 1;
}
