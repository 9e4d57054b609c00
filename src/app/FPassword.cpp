/*
 * Asks for the log-in data in a small dialog. fill copies a LoginRequest into the edits and take
 * copies user, server and password back out; in between, the edits are the only place that holds
 * the values. The two buttons just end the dialog as accepted or rejected.
 */
#include "FPassword.h"

#include "base/Messages.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TPasswordDlg::TPasswordDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PasswordDlg"));
    setWindowTitle(tr("З'єднання з базою даних"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_user = new QLineEdit(this);
    m_server = new QLineEdit(this);
    m_server->setFrame(false);
    m_password = new QLineEdit(this);
    m_password->setEchoMode(QLineEdit::Password);
    // Shown for information: read-only, outside the tab order, and touched by neither fill nor
    // take.
    m_database = new QLineEdit(QStringLiteral("DAX6"), this);
    m_database->setReadOnly(true);
    m_database->setFocusPolicy(Qt::NoFocus);

    auto *form = new QFormLayout;
    form->addRow(tr("Користувач:"), m_user);
    form->addRow(tr("І'мя серверу:"), m_server);
    form->addRow(tr("Пароль:"), m_password);
    form->addRow(tr("База даних:"), m_database);

    m_ok = new QPushButton(tr("Вхід"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(tr("Відміна"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(buttons);
    setMinimumWidth(340);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_user->setFocus();
}

void TPasswordDlg::fill(const LoginRequest &request)
{
    m_user->setText(request.user);
    m_server->setText(request.server);
    // A disabled server edit still shows its text, and take hands that text back unchanged.
    m_server->setEnabled(request.serverEditable);
    m_password->setText(request.password);
    m_user->setFocus();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // The size must be final before centring: on a screen area centred at (960, 520), a 340 x
        // 180 dialog has its own centre at (169, 89) and moves to (791, 431).
        adjustSize();
        move(screen->availableGeometry().center() - rect().center());
    }
}

// Reads the edits however the dialog ended, so the caller has to check the dialog's result first.
void TPasswordDlg::take(LoginRequest &request) const
{
    request.user = m_user->text();
    request.server = m_server->text();
    request.password = m_password->text();
}
