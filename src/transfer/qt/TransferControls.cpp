/*
 * Helpers the transfer widgets share: decoding received bytes for display, building plain labels
 * and flat picture buttons, fitting 64-bit progress into a QProgressBar's int range, and reporting
 * when an MDI child window gives up its activation to a sibling.
 */
#include "transfer/qt/TransferControls.h"

#include "platform/TextDecoding.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QToolButton>

#include <climits>

namespace parlox::transfer::controls {

QString shown(const std::string& bytes) {
    return QString::fromStdString(platform::toDisplayUtf8(bytes));
}

QLabel* plainLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Plain text, so names that come from the network are never read as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QToolButton* pictureButton(const char* name, QStyle::StandardPixmap picture, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(picture));
    button->setAutoRaise(true);
    return button;
}

void setProgress(QProgressBar& bar, std::uint64_t value, std::uint64_t maximum) {
    // The bar counts in int.
    if (maximum > static_cast<std::uint64_t>(INT_MAX)) {
        // Rescaled to 2^30 steps, below INT_MAX: 3 GiB out of 6 GiB becomes 2^29 out of 2^30. The
        // long double keeps value * Steps from overflowing 64 bits.
        constexpr int Steps = 1 << 30;
        value = static_cast<std::uint64_t>(static_cast<long double>(value) * Steps / maximum);
        maximum = Steps;
    }
    bar.setRange(0, static_cast<int>(maximum));
    bar.setValue(static_cast<int>(value));
}

void onFocusLostToSibling(QMdiSubWindow& window, QObject& context, std::function<void()> lost) {
    QObject::connect(&window, &QMdiSubWindow::windowStateChanged, &context,
                     [&window, lost = std::move(lost)](Qt::WindowStates before,
                                                       Qt::WindowStates now) {
                         QMdiArea* area = window.mdiArea();
                         QMdiSubWindow* current = area ? area->currentSubWindow() : nullptr;
                         // Only a change from active to inactive that is not a minimise counts,
                         // and only while the area has a current child other than this one; with
                         // no area or no current child nothing is called.
                         if ((before & Qt::WindowActive) && !(now & Qt::WindowActive) &&
                             !(now & Qt::WindowMinimized) && current && current != &window)
                             lost();
                     });
}

} // namespace parlox::transfer::controls
