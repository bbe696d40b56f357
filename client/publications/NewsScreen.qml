import QtQuick
import Veltan.Workspace

// The section "news".
PublicationFeedScreen {
    news: true
    title: "Новости"
    subtitle: "Последние события и объявления компании"
    createText: "Добавить новость"
    emptyText: "Новости не найдены"
    deleteQuestion: "Вы уверены что хотите удалить эту новость?"
}
