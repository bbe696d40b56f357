// size: 1100x900
import QtQuick
import Veltan.Ui
import Veltan.Publications

// The rich-text editor with every kind of content (focused, so the ring shows), an empty one
// with its placeholder, and one in the error state.
Rectangle {
    color: Theme.panel

    Column {
        x: 30
        y: 25
        spacing: 30

        RichTextEditor {
            id: full
            width: 700
            fillHeight: 520
            kind: "news"
            initialContent: "<h2>Заголовок второго уровня</h2>"
                + "<p>Обычный абзац с <strong>жирным</strong>, <em>курсивом</em>, <u>подчёркнутым</u>, "
                + "<s>зачёркнутым</s> и <code>inline_code()</code>; ссылка "
                + "<a target=\"_blank\" rel=\"noopener noreferrer nofollow\" href=\"https://veltan.ru\">veltan.ru</a>"
                + "<br>и строка после переноса.</p>"
                + "<p style=\"text-align: center\">Абзац по центру</p>"
                + "<ul class=\"list-disc ml-7.5\"><li><p>Первый пункт</p></li><li><p>Второй пункт</p></li></ul>"
                + "<ol class=\"list-decimal ml-7.5\" start=\"3\"><li><p>Третий</p></li><li><p>Четвёртый</p></li></ol>"
                + "<blockquote class=\"border-l-3 border-[#151A29] pl-2.5\"><p>Цитата руководителя отдела.</p></blockquote>"
                + "<pre class=\"bg-[#151A29] rounded-[5px] p-2.5\"><code class=\"language-cpp\">int main() {\n    // комментарий\n    return 42;\n}</code></pre>"
                + "<hr><p style=\"text-align: right\">Справа</p>"
            Component.onCompleted: full.forceActiveFocus()
        }
        Row {
            spacing: 30
            RichTextEditor {
                width: 500
                kind: "news"
            }
            RichTextEditor {
                width: 500
                kind: "article"
                error: true
                initialContent: "<p>Поле с ошибкой</p>"
            }
        }
    }
}
