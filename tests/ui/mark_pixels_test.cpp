// What a marked edit looks like, in the pixels of a real X server (the test
// runs under Xvfb, at the scale QT_SCALE_FACTOR gives): for each style, on a
// light palette, a dark palette and a dark style sheet, an empty and a filled
// edit that are not used against the same edit unmarked. The mark must
// differ in lightness, not in hue alone, so that it shows without colour
// vision too; the text and the hold-up time must stay readable. With
// TESSARON_SHOTS set, saves the window with a marked empty length there.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "gui_test.h"
#include "zelwin.h"

namespace {

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
double Luminance(QRgb rgb) {
  return 0.2126 * Linear(qRed(rgb) / 255.0) + 0.7152 * Linear(qGreen(rgb) / 255.0) +
         0.0722 * Linear(qBlue(rgb) / 255.0);
}
// CIE lightness L*, 0 to 100: what is left of a colour without its hue.
double Lightness(QRgb rgb) {
  const double y = Luminance(rgb);
  return y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : y * 24389.0 / 27;
}
double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QImage Grab(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The commonest colour of the image's inside: an edit's background.
QRgb Background(const QImage& image, int inset) {
  std::map<QRgb, int> counts;
  for (int y = inset; y < image.height() - inset; ++y)
    for (int x = inset; x < image.width() - inset; ++x) ++counts[image.pixel(x, y)];
  return std::max_element(counts.begin(), counts.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

// The strongest contrast against `background` in the part of the image
// left of `right` (device pixels), inside `inset`.
double StrongestContrast(const QImage& image, QRgb background, int inset, int right) {
  double strongest = 1;
  for (int y = inset; y < image.height() - inset; ++y)
    for (int x = inset; x < std::min(right, image.width() - inset); ++x)
      strongest = std::max(strongest, Contrast(image.pixel(x, y), background));
  return strongest;
}

// Pixels whose lightness differs by at least `by` between two images of one
// size.
int LighterOrDarker(const QImage& a, const QImage& b, double by) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (std::abs(Lightness(a.pixel(x, y)) - Lightness(b.pixel(x, y))) >= by) ++count;
  return count;
}

QPalette DarkPalette() {
  const QColor window(0x2b, 0x2b, 0x2b), text(0xe6, 0xe6, 0xe6), base(0x1e, 0x1e, 0x1e);
  QPalette dark(text, QColor(0x35, 0x35, 0x35), QColor(0x50, 0x50, 0x50), QColor(0x1a, 0x1a, 0x1a),
                QColor(0x3a, 0x3a, 0x3a), text, Qt::white, base, window);
  dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  dark.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
  return dark;
}

const char kDarkStyleSheet[] =
    "QWidget { background-color: #202124; color: #e8eaed; }"
    "QLineEdit { background-color: #303134; color: #e8eaed; border: 1px solid #5f6368; }";

enum class Theme { kLight, kDark, kDarkStyleSheet };

struct Look {
  std::string style;
  Theme theme;
};

const char* ThemeName(Theme theme) {
  const char* const names[] = {"Light", "Dark", "DarkStyleSheet"};
  return names[static_cast<int>(theme)];
}

std::string Name(const Look& look) {
  return look.style + ThemeName(look.theme);
}

void PrintTo(const Look& look, std::ostream* os) {
  *os << Name(look);
}

// The styles that Qt brings; the platform's default is one of them.
const char* const kStyles[] = {"fusion", "windows"};

std::vector<Look> Looks() {
  std::vector<Look> looks;
  for (const std::string style : kStyles)
    for (const Theme theme : {Theme::kLight, Theme::kDark, Theme::kDarkStyleSheet})
      looks.push_back({style, theme});
  return looks;
}

class MarkPixels : public testing::TestWithParam<Look> {
 protected:
  void SetUp() override {
    const Look& look = GetParam();
    QApplication::setStyle(QStyleFactory::create(QString::fromStdString(look.style)));
    QApplication::setPalette(look.theme == Theme::kDark ? DarkPalette()
                                                        : QApplication::style()->standardPalette());
    qApp->setStyleSheet(look.theme == Theme::kDarkStyleSheet ? kDarkStyleSheet : "");
  }
  void TearDown() override {
    qApp->setStyleSheet("");
    QApplication::setPalette(QApplication::style()->standardPalette());
  }
};

// A shown window whose length is marked, and beside it an unmarked edit of
// the same place and size to compare with.
struct MarkedWindow {
  TzelWnd wnd{FixedSeparator(".")};
  QLineEdit* length = nullptr;
  QLineEdit* plain = nullptr;

  MarkedWindow() {
    wnd.SetMarkDelay(std::chrono::milliseconds(0));
    wnd.SetSingleBorder();
    length = ChildNamed<QLineEdit>(wnd, "edLen");
    plain = new QLineEdit(length->parentWidget());
    plain->setGeometry(length->geometry().translated(0, 200));
    wnd.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&wnd));
  }

  void SetBoth(const QString& text) {
    length->setText(text);
    plain->setText(text);
    QApplication::processEvents();
  }
};

TEST_P(MarkPixels, AMarkShowsInLightnessAndTheTextStaysReadable) {
  MarkedWindow w;
  const qreal scale = w.wnd.devicePixelRatioF();
  const int device = static_cast<int>(std::lround(scale));
  const int sign = static_cast<int>(std::lround(17 * scale));  // the sign and its margin
  for (const QString& text : {QString(), QStringLiteral("abc")}) {
    SCOPED_TRACE(text.isEmpty() ? "empty" : "filled");
    w.SetBoth(text);
    ASSERT_NE(w.wnd.ShownMark(calc::Field::kLen), calc::Unused::kUsed);
    const QImage marked = Grab(w.length);
    const QImage plain = Grab(w.plain);
    ASSERT_EQ(marked.size(), plain.size());
    EXPECT_EQ(marked.width(), 70 * device) << "the edit keeps its width";

    // A frame of two pixels round a 70 x 21 edit has about 350 of them.
    const int changed = LighterOrDarker(marked, plain, 20);
    EXPECT_GE(changed, 200 * device * device) << "pixels lighter or darker by 20 L*";

    // The mark stands out from the edit's background as a control must.
    const QRgb background = Background(plain, 3 * device);
    EXPECT_GE(StrongestContrast(marked, background, 0, marked.width()), 3.0);

    // The text keeps the colour it has without a mark.
    if (!text.isEmpty()) {
      const int textEnd = marked.width() - sign;
      const double unmarked = StrongestContrast(plain, background, 3 * device, textEnd);
      EXPECT_GE(StrongestContrast(marked, background, 3 * device, textEnd), 0.9 * unmarked);
      EXPECT_GE(unmarked, 4.5) << "the text reads on its background";
    }
  }

  // The hold-up time reads on its own background.
  w.SetBoth(QStringLiteral("100"));
  QLineEdit* time = ChildNamed<QLineEdit>(w.wnd, "edTime");
  ASSERT_FALSE(time->text().isEmpty());
  const QImage held = Grab(time);
  const QRgb timeBackground = Background(held, 3 * device);
  EXPECT_GE(StrongestContrast(held, timeBackground, 3 * device, held.width()), 4.5)
      << "hold-up time " << time->text().toStdString();

  const QByteArray shots = qgetenv("TESSARON_SHOTS");
  if (!shots.isEmpty() && GetParam().style == "fusion") {
    w.SetBoth(QString());
    w.plain->hide();
    const QString file = QStringLiteral("%1/marked-%2%3.png")
                             .arg(QString::fromLocal8Bit(shots),
                                  QString::fromLatin1(ThemeName(GetParam().theme)).toLower(),
                                  device > 1 ? QStringLiteral("-scale%1").arg(device) : QString());
    EXPECT_TRUE(w.wnd.grab().save(file)) << file.toStdString();
  }
}

TEST(MarkStyles, ThePlatformsDefaultStyleIsAmongThoseTested) {
  const QString style = QApplication::style()->name().toLower();
  EXPECT_TRUE(std::find(std::begin(kStyles), std::end(kStyles), style.toStdString()) !=
              std::end(kStyles))
      << style.toStdString();
}

INSTANTIATE_TEST_SUITE_P(StylesAndThemes, MarkPixels, testing::ValuesIn(Looks()),
                         [](const testing::TestParamInfo<Look>& info) { return Name(info.param); });

}  // namespace
