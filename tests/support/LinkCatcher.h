#pragma once

#include <QObject>
#include <QUrl>

#include <vector>

namespace parlox::test {

// Stands in for the desktop's browser: keeps the links it is asked to open. Installed with
// QDesktopServices::setUrlHandler(scheme, &catcher, "open").
class LinkCatcher : public QObject {
    Q_OBJECT

public:
    std::vector<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

} // namespace parlox::test
