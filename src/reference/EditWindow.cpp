#include "reference/EditWindow.h"

#include "app/Prompter.h"
#include "app/Session.h"
#include "data/DataView.h"
#include "data/DbError.h"

#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Reference;

EditWindow::EditWindow(Session &session, const QString &className, QWidget *parent)
    : QDialog(parent),
      m_session(session),
      m_definition(*Reference::editor(className)),
      m_view(session.view(m_definition.view)),
      m_save(new QPushButton(Text::Save, this)),
      m_cancel(new QPushButton(Text::CancelButton, this))
{
    setObjectName(className);
    setWindowTitle(m_definition.captionEdit);
    setModal(true);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (const EditorField &f : m_definition.fields) {
        auto *input = new QLineEdit(this);
        input->setObjectName(f.field);
        input->setReadOnly(f.readOnly);
        if (f.maxLength > 0)
            input->setMaxLength(f.maxLength);
        if (f.number && !f.readOnly)
            input->setValidator(new QIntValidator(0, 2147483647, input));
        if (f.number || f.dateTime || f.maxLength > 0) {
            input->setMaximumWidth(charWidth * (f.dateTime ? 20 : 12) + 12);
        } else {
            input->setMinimumWidth(charWidth * 40);
        }
        if (f.readOnly)
            input->setFocusPolicy(Qt::ClickFocus);
        m_inputs.insert(f.field, input);
        if (f.remark.isEmpty()) {
            form->addRow(f.label, input);
        } else {
            auto *row = new QHBoxLayout;
            row->addWidget(input);
            auto *remark = new QLabel(f.remark, this);
            remark->setEnabled(false);
            row->addWidget(remark);
            row->addStretch();
            form->addRow(f.label, row);
        }
    }

    m_save->setDefault(true);
    m_save->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    connect(m_save, &QPushButton::clicked, this, &EditWindow::save);
    connect(m_cancel, &QPushButton::clicked, this, &EditWindow::cancel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);
}

int EditWindow::exec()
{
    m_saved = false;
    if (m_mode == Mode::New)
        setWindowTitle(m_definition.captionNew);
    else if (m_mode == Mode::Edit)
        setWindowTitle(m_definition.captionEdit);
    fill();
    for (const EditorField &f : m_definition.fields) {
        if (!f.readOnly) {
            QLineEdit *input = m_inputs.value(f.field);
            input->setFocus();
            input->selectAll();
            break;
        }
    }
    return QDialog::exec();
}

void EditWindow::fill()
{
    for (const EditorField &f : m_definition.fields) {
        QLineEdit *input = m_inputs.value(f.field);
        QString text;
        if (m_view && m_view->isOpen() && m_view->hasField(f.field)) {
            const QVariant v = m_view->value(f.field);
            if (v.isNull())
                text.clear();
            else if (f.dateTime)
                text = v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
            else if (f.number)
                text = QString::number(v.toLongLong());
            else
                text = v.toString();
        }
        input->setText(text);
        input->setCursorPosition(0);
    }
}

bool EditWindow::takeInput()
{
    for (const EditorField &f : m_definition.fields) {
        if (f.readOnly || !m_view->hasField(f.field))
            continue;
        const QString text = m_inputs.value(f.field)->text();
        QVariant value;
        if (f.number) {
            bool ok = false;
            const qlonglong n = text.trimmed().toLongLong(&ok);
            if (ok)
                value = n;
            else if (!text.trimmed().isEmpty())
                value = text;
        } else if (!text.isEmpty()) {
            value = text;
        }
        const QVariant current = m_view->value(f.field);
        const bool same = (current.isNull() && value.isNull())
            || (!current.isNull() && !value.isNull() && current.toString() == value.toString());
        if (!same)
            m_view->setValue(f.field, value);
    }
    return true;
}

bool EditWindow::check()
{
    for (const EditorCheck &c : m_definition.checks) {
        const QVariant v = m_view->value(c.field);
        const bool failed = c.check == Check::NotBlank ? v.toString().trimmed().isEmpty() : v.toLongLong() == 0;
        if (failed) {
            Prompter::current().message(this, Prompter::Kind::Error, m_definition.error);
            return false;
        }
    }
    return true;
}

bool EditWindow::save()
{
    if (!m_view || !m_view->isOpen())
        return false;
    try {
        if (m_view->state() == DataView::State::Browse)
            m_view->edit();
        takeInput();
        if (!check())
            return false;
        m_view->post();
        const QString keyField = m_view->keyField();
        const QVariant key = m_view->value(keyField);
        switch (m_definition.write) {
        case Write::Post:
            break;
        case Write::PostAndReread:
            m_view->refresh();
            m_view->locate(keyField, key);
            break;
        case Write::PostAndReopenBanks:
            for (const char *name : {"QbBank", "QsBank"}) {
                DataView *banks = m_session.view(QString::fromLatin1(name));
                if (!banks)
                    continue;
                banks->close();
                banks->open();
                banks->locate(keyField, key);
            }
            break;
        }
    } catch (const DbError &error) {
        Prompter::current().message(this, Prompter::Kind::Error, error.message());
        return false;
    }
    m_saved = true;
    m_mode = Mode::Ok;
    accept();
    return true;
}

void EditWindow::cancel()
{
    reject();
}

void EditWindow::discard()
{
    if (m_view && m_view->isOpen() && m_view->state() != DataView::State::Browse)
        m_view->cancel();
}

void EditWindow::done(int result)
{
    if (!m_saved) {
        discard();
        m_mode = Mode::Cancel;
    }
    QDialog::done(result);
}
