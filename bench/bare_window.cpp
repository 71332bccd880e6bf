// The bare Qt program that start-up and memory are measured against: the
// window's size and title and its two buttons with their captions and 12 px
// caption face, and nothing else.
#include <QApplication>
#include <QFont>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("パスデータの編集"));
    window.resize(655, 409);
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(12);
    window.setFont(font);
    QPushButton generate(QStringLiteral("生成"), &window);
    generate.setGeometry(8, 3, 75, 25);
    QPushButton edit(QStringLiteral("編集"), &window);
    edit.setGeometry(86, 3, 75, 25);
    window.show();
    return QApplication::exec();
}
