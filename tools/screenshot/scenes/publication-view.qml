// size: 1200x1600
import QtQuick
import Veltan.Ui
import Veltan.Publications

// The publication view with content that uses every element of the stored vocabulary (images
// take no room here: the tool has no portal to fetch them from).
Rectangle {
    color: Theme.pageBackground

    PublicationView {
        anchors.fill: parent
        category: "press"
        authorName: ""
        date: "2025-03-05T06:05:00Z"
        title: "Новость со всеми элементами содержимого"
        content: "<h2>Заголовок раздела</h2>"
            + "<p>Обычный текст с <strong>жирным</strong>, <em>курсивом</em>, <u>подчёркнутым</u>, "
            + "<s>зачёркнутым</s> и <code>inline_code()</code>, а также "
            + "<a target=\"_blank\" rel=\"noopener noreferrer nofollow\" href=\"https://veltan.ru\">ссылкой</a>."
            + "<br>Вторая строка после переноса.</p>"
            + "<p style=\"text-align: center\">Абзац по центру</p>"
            + "<p style=\"text-align: right\">Абзац справа</p>"
            + "<ul class=\"list-disc ml-7.5\"><li><p>Первый пункт</p></li><li><p>Второй пункт</p>"
            + "<ul class=\"list-disc ml-7.5\"><li><p>Вложенный пункт</p></li></ul></li></ul>"
            + "<ol class=\"list-decimal ml-7.5\" start=\"3\"><li><p>Третий</p></li><li><p>Четвёртый</p></li></ol>"
            + "<blockquote class=\"border-l-3 border-[#151A29] pl-2.5\"><p>Цитата в два абзаца,</p>"
            + "<p>второй абзац цитаты.</p></blockquote>"
            + "<pre class=\"bg-[#151A29] rounded-[5px] p-2.5\"><code class=\"language-cpp\">int main() {\n"
            + "    return 0;\n}</code></pre>"
            + "<hr><p>После линии. <script>alert(1)</script></p>"
    }
}
