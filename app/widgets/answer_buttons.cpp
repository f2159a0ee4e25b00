#include "app/widgets/answer_buttons.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace app {

QHBoxLayout* answerButtons(QPushButton* cancel, QPushButton* confirm) {
    for (QPushButton* button : {cancel, confirm}) {
        button->setFlat(true);
        button->setAutoDefault(false);
    }
    QFont bold = confirm->font();
    bold.setBold(true);
    confirm->setFont(bold);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cancel);
    row->addWidget(confirm);
    return row;
}

}  // namespace app
