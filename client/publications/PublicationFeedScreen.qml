import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Session
import Veltan.Workspace
import Veltan.Publications

// The news feed (news: true) or the knowledge base: the list of cards, or in its place the
// publication view or the editor form of one publication. The category filter is the
// workspace's active sub-section of the kind, in both directions.
Item {
    id: root

    property WorkspaceNavigation navigation
    property bool news: true
    property string title
    property string subtitle
    property string createText
    property string emptyText
    property string deleteQuestion
    readonly property alias feed: feed

    function choose(code) {
        if (!root.navigation)
            return
        if (root.news)
            root.navigation.newsCategory = code
        else
            root.navigation.knowledgeCategory = code
    }

    PublicationFeed {
        id: feed
        news: root.news
        viewerRole: Session.role
        viewerId: Session.id
        category: !root.navigation ? "all"
                                   : (root.news ? root.navigation.newsCategory
                                                : root.navigation.knowledgeCategory)
        onCategoryChosen: code => root.choose(code)
    }

    SectionScreen {
        anchors.fill: parent
        visible: feed.view === "list"
        navigation: root.navigation
        title: root.title
        subtitle: root.subtitle
        actionText: root.createText
        actionIcon: "plus"
        actionShown: feed.canCreate
        onActionClicked: feed.openCreate()

        ColumnLayout {
            anchors.fill: parent
            spacing: 25

            FilterBar {
                Layout.fillWidth: true

                SearchField {
                    objectName: "search"
                    Layout.fillWidth: true
                    placeholder: "Введите поисковый запрос..."
                    value: feed.searchText
                    onEdited: text => feed.searchText = text
                }
                DropdownSelector {
                    objectName: "categoryFilter"
                    selectedLabel: feed.categoryLabel
                    options: feed.categoryOptions
                    onChosen: option => root.choose(option.code)
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                PublicationGrid {
                    objectName: "cards"
                    anchors.fill: parent
                    visible: feed.answered && !feed.empty
                    title: root.title
                    model: feed.cards
                    featured: feed.featured
                    onOpenClicked: id => feed.open(id)
                    onEditClicked: id => feed.openEdit(id)
                    onDeleteClicked: id => feed.askDelete(id)
                }
                EmptyState {
                    objectName: "empty"
                    anchors.fill: parent
                    visible: feed.answered && feed.empty
                    message: root.emptyText
                }
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: feed.view === "view"
        sourceComponent: PublicationView {
            objectName: "publicationView"
            preview: feed.selected.preview
            category: feed.selected.category
            authorName: feed.selected.authorName
            date: feed.selected.date
            title: feed.selected.title
            content: feed.selected.content
            onBack: feed.closeView()
        }
    }

    Loader {
        anchors.fill: parent
        active: feed.view === "create" || feed.view === "edit"
        sourceComponent: PublicationFormPage {
            objectName: "publicationForm"
            news: root.news
            initial: feed.formEntry
            onSaved: publication => feed.takeSaved(publication)
            onClosed: feed.closeForm()
        }
    }

    ConfirmDialog {
        objectName: "deleteDialog"
        shown: feed.deleteAsked && feed.view === "list"
        busy: feed.deleting
        title: "Подтвердите удаление"
        iconName: "trash"
        description: root.deleteQuestion
        confirmText: "Удалить"
        cancelText: "Отменить"
        onConfirmed: feed.confirmDelete()
        onCancelled: feed.cancelDelete()
    }
}
