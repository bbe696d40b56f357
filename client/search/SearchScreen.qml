import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Search
import Veltan.Workspace

// The section "search": one query over employees, news and articles. "Найти" asks the portal;
// the results list what it answered for the query text and type now chosen; a result opens in
// its own view once fetched, and "Назад" comes back to the same results.
SectionScreen {
    id: root

    readonly property alias search: search

    title: "Поиск"
    subtitle: "Найти сотрудников, новости, статьи"

    GlobalSearch {
        id: search
    }
    // Over this section only: the sidebar stays usable, and leaving the section ends the wait.
    LoadingOverlay {
        objectName: "searchOverlay"
        parent: root
        visible: search.searching
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 25
        visible: !opened.loaded

        FilterBar {
            Layout.fillWidth: true

            SearchField {
                objectName: "query"
                Layout.fillWidth: true
                placeholder: "Введите поисковый запрос..."
                value: search.queryText
                onEdited: text => search.queryText = text
            }
            DropdownSelector {
                objectName: "types"
                selectedLabel: search.typeLabel
                options: search.typeOptions
                onChosen: option => search.type = option.code
            }
            SearchButton {
                objectName: "searchButton"
                enabled: search.canSearch
                onClicked: search.search()
            }
        }

        Panel {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                anchors.fill: parent
                spacing: 25

                PanelHeading {
                    title: "Результаты поиска"
                    iconName: "list-magnifying-glass"
                }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    ScrollList {
                        objectName: "results"
                        anchors.fill: parent
                        spacing: 10
                        model: search.results
                        Accessible.name: "Результаты поиска"

                        delegate: SearchResultRow {
                            width: ListView.view.width
                            onClicked: search.open(kind, resultId)
                        }
                    }
                    SearchStart {
                        objectName: "start"
                        anchors.fill: parent
                        visible: search.results.count === 0 && search.failureText === ""
                    }
                    SearchFailed {
                        objectName: "failed"
                        anchors.fill: parent
                        visible: search.results.count === 0 && search.failureText !== ""
                        text: search.failureText
                    }
                }
            }
        }
    }

    ResultView {
        id: opened
        objectName: "openedResult"
        anchors.fill: parent
        visible: loaded
        opened: search.opened
        onClosed: search.closeResult()
    }
}
