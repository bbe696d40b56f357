# The rich-text editor of publications, built into the publications library and QML module.
list(APPEND VELTAN_PUBLICATIONS_SOURCES
  editor/CodeBlockPainter.h editor/CodeBlockPainter.cpp
  editor/EditorDecorations.h editor/EditorDecorations.cpp
  editor/EditHistory.h editor/EditHistory.cpp
  editor/EditorCommands.h editor/EditorCommands.cpp
  editor/EditorController.h editor/EditorController.cpp
  editor/EditorPaste.h editor/EditorPaste.cpp
  editor/EditorToolbar.h editor/EditorToolbar.cpp
  editor/ImageUpload.h editor/ImageUpload.cpp
  editor/LinkDetection.h editor/LinkDetection.cpp
  editor/SyntaxColours.h editor/SyntaxColours.cpp
  editor/TypingShortcuts.h editor/TypingShortcuts.cpp
)
list(APPEND VELTAN_PUBLICATIONS_QML
  editor/EditorToolButton.qml
  editor/RichTextEditor.qml
)
