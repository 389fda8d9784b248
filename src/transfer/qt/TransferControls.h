#pragma once

#include <QString>
#include <QStyle>

#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QMdiSubWindow;
class QObject;
class QProgressBar;
class QToolButton;
class QWidget;

// What the download and sending windows' widgets share.
namespace parlox::transfer::controls {

// Bytes from the network or a file name as shown.
QString shown(const std::string& bytes);
// A label that shows its text as it stands, never as rich text.
QLabel* plainLabel(const char* name, QWidget* parent);
// A flat button with one of the style's pictures.
QToolButton* pictureButton(const char* name, QStyle::StandardPixmap picture, QWidget* parent);
// Sets the bar to value out of maximum; sizes beyond what the bar counts are shown in proportion.
void setProgress(QProgressBar& bar, std::uint64_t value, std::uint64_t maximum);
// Calls `lost` whenever the child window loses the focus to another child window of its area
// (a question or a message over the main window takes none from it).
void onFocusLostToSibling(QMdiSubWindow& window, QObject& context, std::function<void()> lost);

} // namespace parlox::transfer::controls
