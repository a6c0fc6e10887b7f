// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Graphics": the group " What data to plot ", which holds no settings yet.
#include <QWidget>

namespace quorvane::gui {

class GraphicsPage : public QWidget {
    Q_OBJECT
public:
    explicit GraphicsPage(QWidget* parent = nullptr);
};

}  // namespace quorvane::gui
