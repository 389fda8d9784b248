#pragma once

#include "settings/OptionPagesView.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <map>

class QLabel;
class QTabWidget;

namespace parlox::settings {

// The connect dialog's "Nick Register", "Options" and "Environment" pages, added to its tab
// strip after "General". The check boxes report every change of state, by a click or by the
// program.
class OptionPagesWidget : public OptionPagesView {
public:
    explicit OptionPagesWidget(QTabWidget& tabs);

    struct Handlers {
        std::function<void(OptionCheck)> changed;
        std::function<void()> registerNick; // "Register"
        std::function<void(OptionText)> textEdited;
    };
    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }

    // OptionPagesView
    bool checked(OptionCheck check) const override { return m_checks.at(check)->isChecked(); }
    void setChecked(OptionCheck check, bool on) override { m_checks.at(check)->setChecked(on); }
    std::string text(RegisterBox box) const override;
    void closeRegistration() override;
    std::string text(OptionText box) const override;
    void setText(OptionText box, const std::string& text) override;

    // The folder the conversation logs go to, shown beneath "Log conversations".
    void showLogsFolder(const QString& folder);
    // Shows the "Nick Register" page.
    void showRegistration();

    QCheckBox& checkBox(OptionCheck check) { return *m_checks.at(check); }
    QLineEdit& box(RegisterBox box) { return *m_boxes.at(box); }
    QLineEdit& box(OptionText box) { return *m_texts.at(box); }
    QPushButton& registerButton() { return *m_register; }

private:
    QWidget* registrationPage();
    QWidget* optionsPage();
    static QWidget* scrollable(QWidget* page);
    QWidget* environmentPage();
    QCheckBox* checkBox(OptionCheck check, const char* text, const char* name);
    QLineEdit* textBox(OptionText box, const char* tip, const char* name);

    QTabWidget& m_tabs;
    Handlers m_handlers;
    std::map<OptionCheck, QCheckBox*> m_checks;
    std::map<RegisterBox, QLineEdit*> m_boxes;
    QPushButton* m_register = nullptr;
    std::map<OptionText, QLineEdit*> m_texts;
    QWidget* m_registration = nullptr;
    QLabel* m_logsFolder = nullptr;
};

} // namespace parlox::settings
