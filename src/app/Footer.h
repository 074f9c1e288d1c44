#pragma once
// What every window of the program shares: the logo banner across the top
// and, in the dialogs, the footer bar at the bottom that holds the dialog's
// buttons (both laid out in the windows' .ui files as promoted widgets, they
// only know how to look), and where a dialog opens.

#include <QIcon>
#include <QWidget>
#include <functional>

class QPainter;

// A 37 pixel band with a bevel line on its top edge. Its buttons (100 × 23,
// right-aligned) are placed by the layout the .ui file gives it.
class TFooter final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFooter)

public:
  static constexpr int FooterHeight = 37;
  static constexpr int ButtonWidth = 100;
  static constexpr int ButtonHeight = 23;

  explicit TFooter(QWidget *AParent = nullptr);

protected:
  void paintEvent(QPaintEvent *AEvent) override;
};

// The banner across the top of a window: the program's name on a coloured
// band, 32 pixels high. Painted here, so the program carries no image files.
class TLogoBanner final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TLogoBanner)

public:
  static constexpr int BannerHeight = 32;

  explicit TLogoBanner(QWidget *AParent = nullptr);

protected:
  void paintEvent(QPaintEvent *AEvent) override;
};

// Places a dialog over the middle of the window the user works in (or of the
// screen when there is none): the dialogs have no owner to be centred on.
void CenterOnActiveWindow(QWidget *ADialog);

// A square icon of ASize pixels drawn by APaint on a transparent, antialiased
// canvas: the program's button images are painted in code, not shipped as files.
QIcon PaintedIcon(int ASize, const std::function<void(QPainter &)> &APaint);
