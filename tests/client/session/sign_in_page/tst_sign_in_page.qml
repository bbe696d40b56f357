import QtQuick
import QtTest
import Veltan.Ui
import Veltan.Session

// The sign-in page as a user drives it: typing, Enter, the eye, the remember box, the overlay.
// The portal of this test lets ok@veltan.ru in and refuses everybody else with "Неверная почта
// или пароль".
Item {
    id: stage
    width: 1200
    height: 800

    Component {
        id: pageComponent
        SignInPage {
            anchors.fill: parent
        }
    }

    TestCase {
    id: test
    name: "SignInPage"
    when: windowShown

    function typeInto(page, fieldName, text) {
        const field = findChild(page, fieldName)
        field.focusInput()
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i])
        return field
    }

    function test_enter_signs_in_only_while_the_button_is_enabled() {
        const page = createTemporaryObject(pageComponent, stage)
        const sentBefore = testNetwork.sentCount()
        typeInto(page, "addressField", "http://portal.test")
        typeInto(page, "emailField", "a@veltan.ru")
        typeInto(page, "passwordField", "1234567")
        verify(findChild(page, "passwordField").error)
        keyClick(Qt.Key_Return)
        compare(testNetwork.sentCount(), sentBefore)

        keyClick("8")
        verify(!findChild(page, "passwordField").error)
        verify(findChild(page, "signInButton").enabled)
        testNetwork.holdAnswers = true
        keyClick(Qt.Key_Return)
        compare(testNetwork.sentCount(), sentBefore + 1)
        verify(findChild(page, "loadingOverlay").visible)
        verify(!findChild(page, "signInButton").enabled)
        testNetwork.holdAnswers = false
        testNetwork.releaseHeld()
        tryVerify(() => !page.form.loading)
        verify(!findChild(page, "loadingOverlay").visible)
        compare(Notifications.data(Notifications.index(0, 0), Qt.UserRole + 3),
                "Неверная почта или пароль")
        compare(page.form.password, "12345678")
    }

    function test_eye_shows_and_hides_the_password() {
        const page = createTemporaryObject(pageComponent, stage)
        const password = typeInto(page, "passwordField", "secret-1")
        verify(password.password)
        compare(password.rightIconName, "eye")
        // The eye sits at the right end of the 35 px input box.
        const eyeX = password.width - 6 - 14
        const eyeY = password.height - 35 / 2
        mouseClick(password, eyeX, eyeY)
        verify(page.form.passwordShown)
        verify(!password.password)
        compare(password.rightIconName, "eye-slash")
        mouseClick(password, eyeX, eyeY)
        verify(password.password)
    }

    function test_remember_toggles_by_box_and_text() {
        const page = createTemporaryObject(pageComponent, stage)
        const remember = findChild(page, "rememberBox")
        mouseClick(remember, 5, remember.height / 2)
        verify(page.form.remember)
        mouseClick(remember, remember.width - 5, remember.height / 2)
        verify(!page.form.remember)
    }

    // Ticking the box with the mouse and pressing Enter sends the form with the box still ticked;
    // Space is what toggles it.
    function test_enter_on_the_remember_box_sends_the_form_and_space_toggles() {
        const page = createTemporaryObject(pageComponent, stage)
        typeInto(page, "addressField", "http://portal.test")
        typeInto(page, "emailField", "a@veltan.ru")
        typeInto(page, "passwordField", "12345678")
        const remember = findChild(page, "rememberBox")
        mouseClick(remember, 5, remember.height / 2)
        verify(page.form.remember)
        verify(remember.activeFocus)

        keyClick(Qt.Key_Space)
        verify(!page.form.remember)
        keyClick(Qt.Key_Space)
        verify(page.form.remember)

        const sentBefore = testNetwork.sentCount()
        testNetwork.holdAnswers = true
        keyClick(Qt.Key_Return)
        compare(testNetwork.sentCount(), sentBefore + 1)
        verify(page.form.remember, "Enter did not untick the box")
        testNetwork.holdAnswers = false
        testNetwork.releaseHeld()
        tryVerify(() => !page.form.loading)
    }

    // The eye answers Space; Enter on it sends the form like Enter in the field beside it.
    function test_enter_on_the_eye_sends_the_form_and_space_shows_the_password() {
        const page = createTemporaryObject(pageComponent, stage)
        typeInto(page, "addressField", "http://portal.test")
        typeInto(page, "emailField", "a@veltan.ru")
        typeInto(page, "passwordField", "12345678")
        keyClick(Qt.Key_Tab)
        const eye = findChild(findChild(page, "passwordField"), "rightIconButton")
        verify(eye.activeFocus, "Tab goes from the password to its eye")
        keyClick(Qt.Key_Space)
        verify(page.form.passwordShown)
        const sentBefore = testNetwork.sentCount()
        testNetwork.holdAnswers = true
        keyClick(Qt.Key_Return)
        compare(testNetwork.sentCount(), sentBefore + 1)
        verify(page.form.passwordShown, "Enter did not press the eye")
        testNetwork.holdAnswers = false
        testNetwork.releaseHeld()
        tryVerify(() => !page.form.loading)
    }

    function test_signed_in_session_is_the_one_qml_sees() {
        const page = createTemporaryObject(pageComponent, stage)
        page.form.address = "http://portal.test"
        page.form.email = "ok@veltan.ru"
        page.form.password = "12345678"
        page.form.submit()
        tryVerify(() => Session.signedIn)
        compare(Session.id, "7")
        compare(Session.email, "ok@veltan.ru")
        compare(Session.role, "ADMIN")
        compare(Session.profileId, "")
        Session.logout()
    }
}
}
