/*
 * Draws the shared window furniture and places dialogs. TFooter paints a two-line lowered bevel
 * along its top edge, and TLogoBanner paints a horizontal colour band with a shell emblem and the
 * program's name. Both fix their height so that layouts only stretch them sideways.
 * CenterOnActiveWindow centres a dialog on the window in use, falling back to the primary screen,
 * and PaintedIcon turns a painting callback into an icon.
 */
#include "Footer.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

TFooter::TFooter(QWidget *AParent) : QWidget(AParent) {
  setFixedHeight(FooterHeight);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TFooter::paintEvent(QPaintEvent *) {
  // A lowered bevel: a shadow line with a highlight line below it.
  QPainter LPainter(this);
  LPainter.setPen(palette().color(QPalette::Mid));
  LPainter.drawLine(0, 0, width() - 1, 0);
  LPainter.setPen(palette().color(QPalette::Light));
  LPainter.drawLine(0, 1, width() - 1, 1);
}

TLogoBanner::TLogoBanner(QWidget *AParent) : QWidget(AParent) {
  setFixedHeight(BannerHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TLogoBanner::paintEvent(QPaintEvent *) {
  QPainter LPainter(this);
  LPainter.setRenderHint(QPainter::Antialiasing);

  // The gradient runs along the widget's full width, so its stops are fractions of the current
  // width.
  QLinearGradient LBand(0, 0, width(), 0);
  LBand.setColorAt(0.0, QColor(0x0b, 0x4a, 0x3c));
  LBand.setColorAt(0.6, QColor(0x17, 0x7a, 0x5e));
  LBand.setColorAt(1.0, QColor(0x8f, 0xc9, 0x6b));
  LPainter.fillRect(rect(), LBand);

  // The emblem: a turtle's shell seen from the side, with its plates.
  const QRectF LShell(8, 7, 26, 19);
  QPainterPath LDome;
  LDome.moveTo(LShell.left(), LShell.bottom());
  // The ellipse is twice the shell's height and its centre lies on the shell's bottom edge: with
  // the shell at (8, 7, 26, 19) the ellipse is (8, 7, 26, 38), centred at y 26. The arc sweeps
  // from 180 degrees back to 0, giving the upper half, and closing the subpath draws the flat
  // base.
  LDome.arcTo(LShell.left(), LShell.top(), LShell.width(), LShell.height() * 2, 180, -180);
  LDome.closeSubpath();
  LPainter.setPen(Qt::NoPen);
  LPainter.setBrush(QColor(0xf2, 0xc1, 0x4e));
  LPainter.drawPath(LDome);
  LPainter.setPen(QPen(QColor(0x0b, 0x4a, 0x3c), 1.5));
  LPainter.setBrush(Qt::NoBrush);
  LPainter.drawLine(QPointF(LShell.left() + 9, LShell.bottom()),
                    QPointF(LShell.left() + 11, LShell.top() + 5));
  LPainter.drawLine(QPointF(LShell.right() - 9, LShell.bottom()),
                    QPointF(LShell.right() - 11, LShell.top() + 5));
  LPainter.drawLine(QPointF(LShell.left() + 4, LShell.top() + 10),
                    QPointF(LShell.right() - 4, LShell.top() + 10));

  QFont LFont = font();
  LFont.setBold(true);
  LFont.setPixelSize(15);
  LPainter.setFont(LFont);
  LPainter.setPen(Qt::white);
  // The text starts at x 44, right of the shell that ends at 34. Its width of width() - 52 leaves
  // an 8 pixel margin on the right.
  LPainter.drawText(QRect(44, 0, width() - 52, height()), Qt::AlignVCenter | Qt::AlignLeft,
                    tr("Zelvan MARVO Calculator"));
}

void CenterOnActiveWindow(QWidget *ADialog) {
  QRect LArea;
  // The dialog itself is passed over when it is already active, because centring it on its own
  // frame would not move it.
  if (QWidget *LActive = QApplication::activeWindow(); LActive && LActive != ADialog)
    LArea = LActive->frameGeometry();
  else if (QScreen *LScreen = QGuiApplication::primaryScreen())
    LArea = LScreen->availableGeometry();
  // When there is neither an active window nor a screen, the area stays invalid and the dialog
  // keeps its position.
  if (LArea.isValid())
    ADialog->move(LArea.center() - ADialog->rect().center());
}

QIcon PaintedIcon(int ASize, const std::function<void(QPainter &)> &APaint) {
  QPixmap LImage(ASize, ASize);
  // A new pixmap's contents are undefined, so it is cleared to transparent first.
  LImage.fill(Qt::transparent);
  QPainter LPainter(&LImage);
  LPainter.setRenderHint(QPainter::Antialiasing);
  APaint(LPainter);
  LPainter.end();
  return QIcon(LImage);
}
