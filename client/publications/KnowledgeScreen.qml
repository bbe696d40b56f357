import QtQuick
import Veltan.Workspace

// The section "knowledge".
PublicationFeedScreen {
    news: false
    title: "База знаний"
    subtitle: "Документация и инструкции для сотрудников"
    createText: "Добавить статью"
    emptyText: "Статьи не найдены"
    deleteQuestion: "Вы уверены что хотите удалить эту статью?"
}
