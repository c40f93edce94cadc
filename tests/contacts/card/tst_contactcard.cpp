/*
 * Drives the contact card and the page's action buttons through their widgets, and checks what
 * they show and what they hand to the desktop. Every test builds its own CardFixture, which holds
 * a database in a temporary program folder, a recording shell, counters for modify and close
 * requests, and the page with the button bar and the card. A test fills a Contact and passes it,
 * or std::nullopt, to card->refresh. It then reads widget state and the fixture's recorded lists.
 * Tests that check visibility, geometry or popup menus show the page first, because a QWidget
 * reports isVisible() false while an ancestor is hidden.
 */
#include "CardFixture.h"
#include "tests.h"

#include "contacts/ContactRules.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QTextCursor>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>

using namespace vellamora;
using namespace vellamora::contacts;
using vellamora::test::CardFixture;

namespace {

// Looks a control up by object name anywhere below `root`, since findChild searches recursively.
// When nothing matches, it logs a warning and returns null.
template<typename T = QWidget> T *control(QWidget &root, const char *name)
{
    T *found = root.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qWarning("no control %s", name);
    return found;
}

// Selects `text` in the card's note and lets the mouse go inside the note.
void selectInNote(ContactCard &card, const QString &text)
{
    // Only the first occurrence of `text` is selected, and `text` is expected to be present in the
    // note.
    QPlainTextEdit *note = card.DBMemoContact;
    const qsizetype at = note->toPlainText().indexOf(text);
    QTextCursor cursor = note->textCursor();
    cursor.setPosition(int(at));
    cursor.setPosition(int(at + text.size()), QTextCursor::KeepAnchor);
    note->setTextCursor(cursor);
    // A left-button release at (5, 5) goes to the viewport, the widget that takes a
    // QPlainTextEdit's mouse events, so the card handles the selection as it would after a real
    // drag. The tests check the link button and automatic opening only after it.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5),
        note->viewport()->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(note->viewport(), &release);
    // Delivers anything posted while the release was handled, so the caller's checks see its
    // outcome.
    QCoreApplication::processEvents();
}

// Creates `folder` with all missing parents and writes a single-colour picture; QImage picks the
// file format from the name's suffix. `folder` must end with a separator because the path is
// joined by plain concatenation, as in program + "foto/" + "mario.png".
QString savePicture(const QString &folder, const QString &name, QSize size)
{
    QDir().mkpath(folder);
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x30, 0x80, 0xC0));
    const QString path = folder + name;
    image.save(path);
    return path;
}

} // namespace

// ---------------------------------------------------------------- the card

void TestContactCard::controlsAndHints_data()
{
    // Rows with an empty hint only check that a child with that object name exists; the other rows
    // also compare its tool tip.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");
    QTest::newRow("web search") << "SpeedButton_spy"
                                << "Cerca il contatto su Google";
    QTest::newRow("appointment") << "SpeedButton_AppRapido"
                                 << "Impegno con il contatto";
    QTest::newRow("close") << "SpeedButton_close_card"
                           << "Chiude la scheda del contatto";
    QTest::newRow("link") << "SpeedButtonRocket_Contact"
                          << "Apri e-mail/URL selezionato";
    QTest::newRow("automatic") << "SpeedButtonStop_Contact"
                               << "Apri automaticamente e-mail/URL selezionato";
    QTest::newRow("zoom") << "SpeedButtonZoomNote"
                          << "Area note grande/normale";
    // One row per name, with the name also used as the row tag.
    for (const char *name : { "DBEdit_company", "DBEdit_group", "DBEdit_telefono", "DBEdit_cellulare",
             "DBEdit_Skype", "DBEdit_fax", "DBEdit_email", "DBEdit_web", "DBMemo_Indirizzo", "ImageContact",
             "ShapeCompleanno", "ImageCompleanno", "Label_compleanno", "Panel_BigContactNote",
             "DBMemoContact", "Panel_TitoloForm" })
        QTest::newRow(name) << name << QString();
}

// Every row gets a fresh fixture. Lookup goes by object name, so renaming a widget in the card
// makes its row fail.
void TestContactCard::controlsAndHints()
{
    QFETCH(QString, name);
    QFETCH(QString, hint);
    CardFixture f;
    // The card widget itself carries a fixed object name, apart from its children's.
    QCOMPARE(f.card->objectName(), QStringLiteral("Panel_Border"));
    QWidget *w = f.card->findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    if (!hint.isEmpty())
        QCOMPARE(w->toolTip(), hint);
}

void TestContactCard::emptyList()
{
    CardFixture f;
    // A contact is shown first, so the refresh with std::nullopt must undo filled state rather
    // than just keep the initial empty one.
    f.card->refresh(test::sampleContact(QStringLiteral("Mario")));
    f.card->refresh(std::nullopt);
    QCOMPARE(f.card->Panel_TitoloForm->text(), QString());
    QVERIFY(!f.card->SpeedButton_spy->isEnabled());
    QVERIFY(!f.card->SpeedButton_AppRapido->isEnabled());
    // All five buttons on the page's bar must be off as well.
    for (QToolButton *b : { f.buttons.SpeedButtonTele, f.buttons.SpeedButtonMailContact,
             f.buttons.SpeedButtonWeb, f.buttons.SpeedButtonGoMap, f.buttons.SpeedButton_ApriAllegato })
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    QCOMPARE(f.card->DBEdit_company->text(), QString());
    QCOMPARE(f.card->DBMemoContact->toPlainText(), QString());
    QVERIFY(f.card->ImageContact->isHidden());
    QVERIFY(f.card->ShapeCompleanno->isHidden());
    // Nothing to open or to edit.
    f.card->SpeedButton_spyClick();
    // Neither the search click before this nor a double-click on the e-mail field may reach the
    // shell or ask for the modify dialog.
    QTest::mouseDClick(f.card->DBEdit_email, Qt::LeftButton);
    QVERIFY(f.shell.opened.isEmpty());
    QCOMPARE(f.modifies, 0);
}

void TestContactCard::fieldsAndTitle()
{
    CardFixture f;
    // The 32-character name is expected as its first 26 characters followed by "...".
    Contact c = test::sampleContact(QStringLiteral("Mario Rossi della Valle di Fassa"));
    c.mobile = QStringLiteral("333 111");
    c.skype = QStringLiteral("mario.r");
    c.fax = QStringLiteral("06 999");
    c.note = QStringLiteral("Chiamare dopo le 18");
    f.card->refresh(c);
    QCOMPARE(f.card->Panel_TitoloForm->text(), QStringLiteral("Mario Rossi della Valle di..."));
    // Pairs each line edit with the Contact member it must show; every one of them must be
    // read-only on the card.
    const std::pair<QLineEdit *, QString> shown[] = { { f.card->DBEdit_company, c.company },
        { f.card->DBEdit_group, c.gruppo }, { f.card->DBEdit_telefono, c.tel },
        { f.card->DBEdit_cellulare, c.mobile }, { f.card->DBEdit_Skype, c.skype },
        { f.card->DBEdit_fax, c.fax }, { f.card->DBEdit_email, c.email }, { f.card->DBEdit_web, c.site } };
    for (const auto &[edit, text] : shown) {
        QCOMPARE(edit->text(), text);
        QVERIFY(edit->isReadOnly());
    }
    // The address set by sampleContact is expected as these two lines.
    QCOMPARE(f.card->DBMemo_Indirizzo->toPlainText(), QStringLiteral("Via Roma 1\n00100 Roma"));
    QCOMPARE(f.card->DBMemoContact->toPlainText(), c.note);
    QVERIFY(f.card->SpeedButton_spy->isEnabled());
    QVERIFY(f.card->SpeedButton_AppRapido->isEnabled());
    // Scroll bars only while there is text.
    QCOMPARE(f.card->DBMemo_Indirizzo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(f.card->DBMemoContact->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Clearing both texts and refreshing the same card checks that the scroll bar policy is worked
    // out again on each refresh, not only once.
    c.indirizzo.clear();
    c.note.clear();
    f.card->refresh(c);
    QCOMPARE(f.card->DBMemo_Indirizzo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(f.card->DBMemoContact->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

void TestContactCard::pictureAndFieldWidths_data()
{
    // "foto": the picture sits at the stored path. "pics": the stored path does not exist here,
    // but a file with the same name lies in the program's pics/ folder. "gone": nothing is at the
    // stored path. "text": a .png name holds plain text. "none": foto stays as sampleContact
    // leaves it.
    QTest::addColumn<QString>("where"); // where the picture lies
    QTest::addColumn<bool>("shown");
    QTest::newRow("at foto's path") << "foto" << true;
    QTest::newRow("moved into pics/") << "pics" << true;
    QTest::newRow("gone") << "gone" << false;
    QTest::newRow("not a picture") << "text" << false;
    QTest::newRow("no foto") << "none" << false;
}

void TestContactCard::pictureAndFieldWidths()
{
    QFETCH(QString, where);
    QFETCH(bool, shown);
    CardFixture f;
    // The page is shown so that ImageContact->isVisible() reflects the card's own choice rather
    // than a hidden parent.
    f.page.show();
    Contact c = test::sampleContact(QStringLiteral("Mario"));
    const QString elsewhere = f.data.program + QStringLiteral("foto/");
    if (where == QLatin1String("foto")) {
        c.foto = savePicture(elsewhere, QStringLiteral("mario.png"), QSize(300, 400));
    } else if (where == QLatin1String("pics")) {
        savePicture(f.data.program + QStringLiteral("pics/"), QStringLiteral("mario.jpg"), QSize(300, 400));
        // A Windows path that exists nowhere here; only its file name matches the copy written to
        // pics/, and the row still expects the picture to be shown.
        c.foto = QStringLiteral("C:\\Documenti\\Foto\\mario.jpg");
    } else if (where == QLatin1String("gone")) {
        c.foto = elsewhere + QStringLiteral("gone.png");
    } else if (where == QLatin1String("text")) {
        QDir().mkpath(elsewhere);
        QFile text(elsewhere + QStringLiteral("mario.png"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        text.close();
        // fileName() returns the full path passed to the constructor.
        c.foto = text.fileName();
    }
    f.card->refresh(c);
    QCOMPARE(f.card->ImageContact->isVisible(), shown);
    if (shown) {
        // The 300 by 400 picture must be scaled to fit inside the label, never drawn larger.
        const QPixmap picture = f.card->ImageContact->pixmap();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.width() <= f.card->ImageContact->width());
        QVERIFY(picture.height() <= f.card->ImageContact->height());
    }
    // Beside the picture the first four fields are narrow; the others keep the full width.
    const int field = shown ? ContactCard::kNarrowField : ContactCard::kFullField;
    const int frame = shown ? ContactCard::kNarrowFrame : ContactCard::kFullFrame;
    for (QLineEdit *e :
        { f.card->DBEdit_company, f.card->DBEdit_group, f.card->DBEdit_telefono, f.card->DBEdit_cellulare }) {
        QCOMPARE(e->width(), field);
        // Both the field and its frame are resized, so each width is checked against its own
        // constant.
        QCOMPARE(f.card->frameOf(e)->width(), frame);
    }
    for (QLineEdit *e :
        { f.card->DBEdit_Skype, f.card->DBEdit_fax, f.card->DBEdit_email, f.card->DBEdit_web })
        QCOMPARE(e->width(), ContactCard::kFullField);
    // The next contact without a picture gives the room back.
    f.card->refresh(test::sampleContact(QStringLiteral("Anna")));
    QVERIFY(!f.card->ImageContact->isVisible());
    QCOMPARE(f.card->DBEdit_company->width(), ContactCard::kFullField);
}

void TestContactCard::birthdayBadge()
{
    CardFixture f;
    f.page.show();
    // add() writes the contact to the database and returns it with its key, which addBirthday
    // needs to link the appointment.
    const Contact mario = f.data.add(test::sampleContact(QStringLiteral("Mario")));
    const Contact anna = f.data.add(test::sampleContact(QStringLiteral("Anna")));
    f.data.addBirthday(mario.codcon, QStringLiteral("Compleanno di Mario"), QDate(1980, 3, 20));

    f.card->refresh(mario);
    QVERIFY(f.card->ShapeCompleanno->isVisible());
    // The label shows the day and month of the linked appointment, without the year 1980.
    QCOMPARE(f.card->Label_compleanno->text(), QStringLiteral("20 marzo"));
    // The badge narrows the Skype and fax fields and their frames, while company keeps the full
    // width.
    for (QLineEdit *e : { f.card->DBEdit_Skype, f.card->DBEdit_fax }) {
        QCOMPARE(e->width(), ContactCard::kNarrowField);
        QCOMPARE(f.card->frameOf(e)->width(), ContactCard::kNarrowFrame);
    }
    QCOMPARE(f.card->DBEdit_company->width(), ContactCard::kFullField);

    f.card->refresh(anna);
    QVERIFY(!f.card->ShapeCompleanno->isVisible());
    QCOMPARE(f.card->DBEdit_Skype->width(), ContactCard::kFullField);
    // The web field is never narrowed by the badge, so matching its width means fax is back to
    // full width too.
    QCOMPARE(f.card->DBEdit_fax->width(), f.card->DBEdit_web->width());
    // Every refresh of a contact sets the linked contact key.
    QCOMPARE(f.linked, (std::vector<qint64> { mario.codcon, anna.codcon }));
}

void TestContactCard::badInputStillDraws()
{
    CardFixture f;
    f.page.show();
    Contact c;
    // Quotes, a semicolon, an apostrophe, an emoji outside the basic plane and 20 extra x's make a
    // long title, which must end in "...".
    c.ragsoc = QStringLiteral("Élodie \"la Rossa\"; d'Annunzio 😀 ") + QString(QLatin1Char('x')).repeated(20);
    // The address holds Windows line ends, an empty line and the characters #, & and +.
    c.indirizzo = QStringLiteral("Via Po 3 #2\r\n\r\nB&B + bar\n");
    c.email = QStringLiteral(",,");
    c.allegato = QStringLiteral("/no/longer/here.pdf");
    // A 6000 by 5000 picture must still be scaled into the label.
    c.foto = savePicture(
        f.data.program + QStringLiteral("foto/"), QStringLiteral("huge.jpg"), QSize(6000, 5000));
    f.card->refresh(c);
    QVERIFY(f.card->ImageContact->isVisible());
    QVERIFY(f.card->ImageContact->pixmap().width() <= f.card->ImageContact->width());
    QVERIFY(f.card->Panel_TitoloForm->text().endsWith(QLatin1String("...")));
    // grab() renders the whole card, so drawing with all these texts must succeed.
    QVERIFY(!f.card->grab().isNull());
    // An e-mail text of commas only: the button is on, but there is nothing to open.
    QVERIFY(f.buttons.SpeedButtonMailContact->isEnabled());
    f.buttons.SpeedButtonMailContact->click();
    QVERIFY(f.shell.opened.isEmpty());
    QVERIFY(!f.actions->PopupMenuContactEmail->isVisible());
}

void TestContactCard::doubleClickOpensModify()
{
    CardFixture f;
    f.page.show();
    Contact c = test::sampleContact(QStringLiteral("Mario"));
    f.card->refresh(c);
    // f.modifies counts the requests to open the contact's modify dialog.
    QTest::mouseDClick(f.card->DBEdit_email, Qt::LeftButton);
    QCOMPARE(f.modifies, 1);
    // The double-click goes to the viewport because that is where a QPlainTextEdit receives mouse
    // events.
    QTest::mouseDClick(f.card->DBMemo_Indirizzo->viewport(), Qt::LeftButton);
    QCOMPARE(f.modifies, 2);
    // The empty note opens the dialog; a note with text selects a word instead.
    QTest::mouseDClick(f.card->DBMemoContact->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(f.modifies, 3);
    c.note = QStringLiteral("parola");
    f.card->refresh(c);
    // With text in the note, the double-click is left to the editor to select "parola", and the
    // count stays at 3.
    QTest::mouseDClick(f.card->DBMemoContact->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(f.modifies, 3);
}

void TestContactCard::noteLinks_data()
{
    // "opened" is what the shell must receive. A bare e-mail address gains "mailto:", while a www
    // address and a skype: link pass unchanged. FOLDER is replaced at run time by a real folder
    // under the temporary program folder.
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("opened"); // empty: the link button stays off
    QTest::newRow("www") << "www.rossi.it"
                         << "www.rossi.it";
    QTest::newRow("e-mail") << "mario@rossi.it"
                            << "mailto:mario@rossi.it";
    QTest::newRow("mailto") << "mailto:anna@rossi.it"
                            << "mailto:anna@rossi.it";
    QTest::newRow("skype") << "skype:mario.r?chat"
                           << "skype:mario.r?chat";
    QTest::newRow("plain word") << "Chiamare"
                                << "";
    QTest::newRow("existing folder") << "FOLDER"
                                     << "FOLDER";
}

void TestContactCard::noteLinks()
{
    QFETCH(QString, selected);
    QFETCH(QString, opened);
    CardFixture f;
    f.page.show();
    // The folder's path depends on the temporary directory, and the folder must exist for the
    // selection to count as a link.
    if (selected == QLatin1String("FOLDER")) {
        selected = f.data.program + QStringLiteral("allegati");
        opened = selected;
        QDir().mkpath(selected);
    }
    Contact c = test::sampleContact(QStringLiteral("Mario"));
    // A line break before the selection and text after it check that a link is found inside the
    // note, not only when it is the whole text.
    c.note = QStringLiteral("Chiamare o scrivere:\r\n") + selected + QStringLiteral(" dopo le 18");
    f.card->refresh(c);
    selectInNote(*f.card, selected);
    QCOMPARE(f.card->SpeedButtonRocket_Contact->isEnabled(), !opened.isEmpty());
    // With a link, the tool tip becomes the selected text; without one, it keeps the button's
    // standing hint.
    QCOMPARE(f.card->SpeedButtonRocket_Contact->toolTip(),
        opened.isEmpty() ? QStringLiteral("Apri e-mail/URL selezionato") : selected);
    QVERIFY(f.shell.opened.isEmpty()); // automatic opening is off
    // click() does nothing on a disabled button, so the plain-word row opens nothing.
    f.card->SpeedButtonRocket_Contact->click();
    QCOMPARE(f.shell.opened, opened.isEmpty() ? QStringList {} : QStringList { opened });
}

void TestContactCard::automaticOpening()
{
    CardFixture f;
    f.page.show();
    Contact c = test::sampleContact(QStringLiteral("Mario"));
    c.note = QStringLiteral("sito www.rossi.it e parola");
    f.card->refresh(c);
    // The automatic switch is a toggle; its checked state decides whether a selection opens at
    // once.
    QVERIFY(f.card->SpeedButtonStop_Contact->isCheckable());
    // Switched on over a selected link: opens it now.
    selectInNote(*f.card, QStringLiteral("www.rossi.it"));
    f.card->SpeedButtonStop_Contact->click();
    QVERIFY(f.card->SpeedButtonStop_Contact->isChecked());
    QCOMPARE(f.shell.opened, QStringList { "www.rossi.it" });
    // While on, each link selected opens at once; a word does not.
    selectInNote(*f.card, QStringLiteral("parola"));
    QCOMPARE(f.shell.opened.size(), 1);
    // Selecting the same link again opens it again, giving two entries.
    selectInNote(*f.card, QStringLiteral("www.rossi.it"));
    QCOMPARE(f.shell.opened, (QStringList { "www.rossi.it", "www.rossi.it" }));
    // Switched off: nothing opens.
    f.card->SpeedButtonStop_Contact->click();
    QVERIFY(!f.card->SpeedButtonStop_Contact->isChecked());
    QCOMPARE(f.shell.opened.size(), 2);
}

void TestContactCard::gridMouseUpClearsTheLink()
{
    CardFixture f;
    f.page.show();
    Contact c = test::sampleContact(QStringLiteral("Mario"));
    c.note = QStringLiteral("www.rossi.it");
    f.card->refresh(c);
    selectInNote(*f.card, QStringLiteral("www.rossi.it"));
    QVERIFY(f.card->SpeedButtonRocket_Contact->isEnabled());
    // clearNoteLink drops the note's selection, turns the link button off and restores its
    // standing tool tip.
    f.card->clearNoteLink();
    QVERIFY(!f.card->SpeedButtonRocket_Contact->isEnabled());
    QCOMPARE(f.card->SpeedButtonRocket_Contact->toolTip(), QStringLiteral("Apri e-mail/URL selezionato"));
    QVERIFY(!f.card->DBMemoContact->textCursor().hasSelection());
    // Another contact starts without a link too.
    selectInNote(*f.card, QStringLiteral("www.rossi.it"));
    // A link selected before the refresh with another contact does not carry over to that contact.
    f.card->refresh(test::sampleContact(QStringLiteral("Anna")));
    QVERIFY(!f.card->SpeedButtonRocket_Contact->isEnabled());
}

void TestContactCard::enlargedNote()
{
    CardFixture f;
    f.page.show();
    f.card->refresh(test::sampleContact(QStringLiteral("Mario")));
    // The note panel fills its parent below a top offset, kNoteTopNormal or kNoteTopEnlarged, so
    // its height is the parent's height minus that offset.
    const int body = f.card->Panel_BigContactNote->parentWidget()->height();
    QCOMPARE(f.card->Panel_BigContactNote->height(), body - ContactCard::kNoteTopNormal);
    QCOMPARE(f.card->SpeedButtonZoomNote->text(), QStringLiteral("+"));
    // The zoom button switches between the two offsets and shows "-" while enlarged and "+"
    // otherwise.
    f.card->SpeedButtonZoomNote->click();
    QCOMPARE(f.card->Panel_BigContactNote->height(), body - ContactCard::kNoteTopEnlarged);
    QCOMPARE(f.card->SpeedButtonZoomNote->text(), QStringLiteral("-"));
    // The enlarged note stays enlarged when the window grows.
    f.page.resize(f.page.width(), f.page.height() + 100);
    // Lets the resize events run before the heights are read again.
    QTest::qWait(10);
    QCOMPARE(f.card->Panel_BigContactNote->height(),
        f.card->Panel_BigContactNote->parentWidget()->height() - ContactCard::kNoteTopEnlarged);
    // Back at normal size, the height follows the grown parent with the normal offset.
    f.card->SpeedButtonZoomNote->click();
    QCOMPARE(f.card->SpeedButtonZoomNote->text(), QStringLiteral("+"));
    QCOMPARE(f.card->Panel_BigContactNote->height(),
        f.card->Panel_BigContactNote->parentWidget()->height() - ContactCard::kNoteTopNormal);
}

void TestContactCard::titleButtons()
{
    // Each pass uses its own fixture. Web search and close work even when read-only, while the
    // appointment menu opens only when the card is writable.
    for (const bool readOnly : { false, true }) {
        CardFixture f(readOnly);
        f.page.show();
        f.card->refresh(test::sampleContact(QStringLiteral("Rossi & Figli")));
        f.card->SpeedButton_spy->click();
        // The shell receives what webSearchAddress makes of the card's name, including the &.
        QCOMPARE(f.shell.opened, QStringList { webSearchAddress(QStringLiteral("Rossi & Figli")) });
        f.card->SpeedButton_close_card->click();
        QCOMPARE(f.closes, 1);

        // click() returns while the menu is still visible, so PopupMenuToday is shown without
        // blocking.
        f.card->SpeedButton_AppRapido->click();
        QMenu *kinds = f.actions->PopupMenuToday;
        QCOMPARE(kinds->isVisible(), !readOnly);
        // In read-only mode no menu appears, so its items are not checked.
        if (readOnly)
            continue;
        QStringList captions;
        for (QAction *a : kinds->actions())
            captions << a->text();
        // The menu holds four kinds, a separator with empty text, then "Annulla".
        QCOMPARE(
            captions, (QStringList { "Giornaliero", "Annuale", "Mensile", "Settimanale", "", "Annulla" }));
        // The second item asks for a yearly appointment; f.appointments records the kind and the
        // card's name.
        kinds->actions().at(1)->trigger();
        kinds->close();
        QCOMPARE(f.appointments.size(), size_t(1));
        QCOMPARE(f.appointments.front().first, AppointmentKind::Yearly);
        QCOMPARE(f.appointments.front().second, QStringLiteral("Rossi & Figli"));
    }
}

// ---------------------------------------------------------------- the actions

void TestContactActions::buttonEnabling_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("e-mail") << "email"
                            << "a@b.it"
                            << "SpeedButtonMailContact" << true;
    QTest::newRow("no e-mail") << "email"
                               << ""
                               << "SpeedButtonMailContact" << false;
    QTest::newRow("site") << "site"
                          << "www.rossi.it"
                          << "SpeedButtonWeb" << true;
    QTest::newRow("site http:// alone") << "site"
                                        << "http://"
                                        << "SpeedButtonWeb" << false;
    QTest::newRow("address") << "indirizzo"
                             << "Via Roma"
                             << "SpeedButtonGoMap" << true;
    QTest::newRow("no address") << "indirizzo"
                                << ""
                                << "SpeedButtonGoMap" << false;
    QTest::newRow("internet telephony only") << "skype"
                                             << "mario.r"
                                             << "SpeedButtonTele" << true;
    QTest::newRow("no number") << "tel"
                               << ""
                               << "SpeedButtonTele" << false;
    QTest::newRow("second attachment") << "allegato2"
                                       << "/tmp/a.pdf"
                                       << "SpeedButton_ApriAllegato" << true;
    QTest::newRow("no attachment") << "allegato"
                                   << ""
                                   << "SpeedButton_ApriAllegato" << false;
}

void TestContactActions::buttonEnabling()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, button);
    QFETCH(bool, enabled);
    // Maps each field name used in the rows to the Contact member it sets, through pointers to
    // members.
    static const std::pair<const char *, QString Contact::*> columns[] = { { "email", &Contact::email },
        { "site", &Contact::site }, { "indirizzo", &Contact::indirizzo }, { "skype", &Contact::skype },
        { "tel", &Contact::tel }, { "allegato", &Contact::allegato }, { "allegato2", &Contact::allegato2 } };
    CardFixture f;
    Contact c;
    c.ragsoc = QStringLiteral("Mario");
    // Only the member named by the row is assigned; all others stay as a default Contact leaves
    // them.
    for (const auto &[name, member] : columns) {
        if (field == QLatin1String(name))
            c.*member = value;
    }
    f.card->refresh(c);
    // The buttons are looked up on the page, since they sit on the bar beside the card.
    QCOMPARE(f.page.findChild<QToolButton *>(button)->isEnabled(), enabled);
}

void TestContactActions::oneOrSeveral_data()
{
    // Empty "items" means a single target, opened at once with no menu; otherwise the menu lists
    // each target and its last item is triggered. E-mail addresses gain "mailto:", and a trailing
    // comma still leaves a single address.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items"); // the menu; empty: opened at once
    QTest::addColumn<QString>("opened"); // at once, or by the last item
    QTest::newRow("one e-mail") << "SpeedButtonMailContact"
                                << "mario@rossi.it" << QStringList {} << "mailto:mario@rossi.it";
    QTest::newRow("two e-mails") << "SpeedButtonMailContact"
                                 << "mario@rossi.it, anna@rossi.it"
                                 << QStringList { "mario@rossi.it", "anna@rossi.it" }
                                 << "mailto:anna@rossi.it";
    QTest::newRow("one e-mail and a stray comma")
        << "SpeedButtonMailContact"
        << "mario@rossi.it," << QStringList {} << "mailto:mario@rossi.it";
    QTest::newRow("one site") << "SpeedButtonWeb"
                              << "http://www.rossi.it/?a=1&b=2" << QStringList {}
                              << "http://www.rossi.it/?a=1&b=2";
    // A & in a caption is doubled, because QAction text reads a single & as a shortcut mark; the
    // target that is opened keeps the single &.
    QTest::newRow("two sites") << "SpeedButtonWeb"
                               << "www.rossi.it www.b&b.it" << QStringList { "www.rossi.it", "www.b&&b.it" }
                               << "www.b&b.it";
}

void TestContactActions::oneOrSeveral()
{
    QFETCH(QString, button);
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    QFETCH(QString, opened);
    CardFixture f;
    f.page.show();
    Contact c = test::sampleContact(QStringLiteral("Mario"));
    (button == QLatin1String("SpeedButtonWeb") ? c.site : c.email) = text;
    f.card->refresh(c);
    QMenu *menu = button == QLatin1String("SpeedButtonWeb") ? f.actions->PopupMenuContactWeb
                                                            : f.actions->PopupMenuContactEmail;
    f.page.findChild<QToolButton *>(button)->click();
    if (items.isEmpty()) {
        QVERIFY(!menu->isVisible());
        QCOMPARE(f.shell.opened, QStringList { opened });
        return;
    }
    // With several targets, the click shows the menu and opens nothing until an item is chosen.
    QVERIFY(menu->isVisible());
    QVERIFY(f.shell.opened.isEmpty());
    QStringList captions;
    for (QAction *a : menu->actions()) {
        captions << a->text();
        // Each item must carry an icon.
        QVERIFY(!a->icon().isNull());
    }
    QCOMPARE(captions, items);
    // Triggering the last item opens only its target; the menu is then closed by hand before the
    // check.
    menu->actions().last()->trigger();
    menu->close();
    QCOMPARE(f.shell.opened, QStringList { opened });
    // Opened again, the menu is not doubled.
    f.page.findChild<QToolButton *>(button)->click();
    QCOMPARE(menu->actions().size(), items.size());
    menu->close();
}

void TestContactActions::mapOpensTheSearch()
{
    CardFixture f;
    Contact c = test::sampleContact(QStringLiteral("Mario"));
    // A line break, #, &, + and a non-ASCII letter must all reach the search as one address. The
    // expected target is whatever mapSearchAddress makes of the whole text.
    c.indirizzo = QStringLiteral("Via Po 3 #2\r\nB&B + Niccolò");
    f.card->refresh(c);
    f.buttons.SpeedButtonGoMap->click();
    QCOMPARE(f.shell.opened, QStringList { mapSearchAddress(c.indirizzo) });
    QVERIFY(f.shell.opened.first().contains(QLatin1String("/maps?q=")));
}

void TestContactActions::attachmentMenu()
{
    CardFixture f;
    f.page.show();
    // The attachment file is created under the program's allegati/ folder, which the fallback
    // below relies on.
    QDir().mkpath(f.data.program + QStringLiteral("allegati/doc"));
    QFile file(f.data.program + QStringLiteral("allegati/doc/contratto.pdf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    Contact c = test::sampleContact(QStringLiteral("Mario"));
    // A Windows-style relative path; the caption below shows only its file name, so the backslash
    // counts as a separator.
    c.allegato = QStringLiteral("doc\\contratto.pdf"); // relative to allegati/
    c.allegato3 = QStringLiteral("/no/longer/here.odt");
    f.card->refresh(c);
    // Captions hold only the file name, and the empty second slot has no caption.
    QCOMPARE(f.actions->allegati[0]->text(), QStringLiteral("contratto.pdf"));
    QCOMPARE(f.actions->allegati[1]->text(), QString());
    QCOMPARE(f.actions->allegati[2]->text(), QStringLiteral("here.odt"));

    f.buttons.SpeedButton_ApriAllegato->click();
    QMenu *menu = f.actions->PopupMenuAllegato;
    QVERIFY(menu->isVisible());
    QVERIFY(f.actions->allegati[0]->isVisible());
    QVERIFY(!f.actions->allegati[0]->icon().isNull());
    // The empty slot is hidden, while the missing file is still listed, with a generic icon.
    QVERIFY(!f.actions->allegati[1]->isVisible()); // empty
    QVERIFY(f.actions->allegati[2]->isVisible()); // gone, but written: a generic icon
    QVERIFY(!f.actions->allegati[2]->icon().isNull());
    QCOMPARE(menu->actions().last()->text(), QStringLiteral("Annulla"));
    f.actions->allegati[0]->trigger();
    menu->close();
    // The stored text is first handed to the shell exactly as it is.
    QCOMPARE(f.shell.opened.first(), c.allegato);

    // The shell refuses the text as it is: the opener tries the program's allegati/ folder.
    f.shell.opened.clear();
    // From here on the shell accepts only targets that contain "allegati/", so the stored text is
    // refused.
    f.shell.accepts = [](const QString &target) { return target.contains(QLatin1String("allegati/")); };
    f.actions->allegati[0]->trigger();
    // After the refusal, the opener joins the program folder, "allegati/" and the stored path with
    // its backslash turned into a slash; that full path is the last target recorded.
    QCOMPARE(f.shell.opened.last(), f.data.program + QStringLiteral("allegati/doc/contratto.pdf"));
}

void TestContactActions::phoneOpensTheDialog()
{
    CardFixture f;
    Contact c = test::sampleContact(QStringLiteral("Mario"));
    c.mobile = QStringLiteral("333 111");
    f.card->refresh(c);
    // onModal runs while the phone dialog is shown. It picks the third entry of the numbers list,
    // presses the dial button and returns the dialog's result.
    f.onModal = [](QDialog &dialog) {
        auto *numbers = dialog.findChild<QComboBox *>(QStringLiteral("ComboBox_telefoni"));
        numbers->setCurrentIndex(2);
        dialog.findChild<QToolButton *>(QStringLiteral("SpeedButton_Componi"))->click();
        return dialog.result();
    };
    f.buttons.SpeedButtonTele->click();
    // f.modalNames records the object name of each dialog shown, so exactly one phone dialog
    // appeared.
    QCOMPARE(f.modalNames, QStringList { "TTeleForm" });
    // The chosen entry must give "333" as the only number dialled.
    QCOMPARE(f.shell.dialled, QStringList { "333" });
}
