/*
 * Binds the three text fields of the General page to the project's ProductName, Publisher and
 * Website settings. LoadFromProject turns each stored Windows-1252 byte string into text for its
 * field. StoreIntoProject converts all three back before assigning any of them. A field whose text
 * cannot be converted therefore throws an Error naming that field and leaves every setting as it
 * was.
 */
#include "creator/ui/FGeneral.h"

#include "creator/ui/CreatorServices.h"
#include "formats/uCreatorProject.h"
#include "platform/core/Cp1252.h"
#include "platform/core/Errors.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace lv {
namespace {

// Decodes the stored bytes with cp1252ToUtf8 and reads the result as UTF-8; it is the counterpart
// of toFile.
QString fromFile(const std::string& bytes) {
    return QString::fromStdString(cp1252ToUtf8(bytes));
}

// The file holds Windows-1252: a character without a byte there is refused here, where it was typed.
std::string toFile(const QLineEdit& edit, const char* what) {
    try {
        return utf8ToCp1252(edit.text().toStdString());
    } catch (const Error& error) {
        // The conversion error is thrown again with the field's label in front, e.g. "Website:
        // ...", so the message tells which field to edit.
        throw Error(std::string(what) + ": " + error.what());
    }
}

} // namespace

TfmGeneral::TfmGeneral(TLVCProject& project, const TCreatorContext& context, QWidget* parent)
    : TCreatorPageWindow(project, context, parent), txtProductName(new QLineEdit(this)),
      txtPublisher(new QLineEdit(this)), txtWebsite(new QLineEdit(this)) {
    setObjectName(QStringLiteral("TfmGeneral"));
    stylePage(*this);
    txtProductName->setObjectName(QStringLiteral("txtProductName"));
    txtPublisher->setObjectName(QStringLiteral("txtPublisher"));
    txtWebsite->setObjectName(QStringLiteral("txtWebsite"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setVerticalSpacing(6);
    auto* heading = new QLabel(tr("General"), this);
    heading->setObjectName(QStringLiteral("pageHeading"));
    grid->addWidget(heading, 0, 0, 1, 2);
    // Each entry couples a caption, the reference name shown at its right and the edit it labels;
    // the order of the array is the order on the page.
    const struct {
        const char* label;
        const char* reference;
        QLineEdit* edit;
    } rows[] = {{"Screensaver Name", "<ScreensaverName>", txtProductName},
                {"Company Name", "<CompanyName>", txtPublisher},
                {"Website", "<Website>", txtWebsite}};
    // Each entry takes two grid rows: caption and reference on one, the edit spanning both columns
    // below. The three entries fill rows 1 to 6, so the note lands on row 7.
    int row = 1;
    for (const auto& r : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(r.label), this), row, 0);
        auto* reference = new QLabel(QString::fromUtf8(r.reference).toHtmlEscaped(), this);
        reference->setTextFormat(Qt::RichText);
        // The reference is HTML-escaped because its angle brackets would otherwise be read as a
        // tag in rich text.
        reference->setText(QStringLiteral("<span style='color:#1f4fd0'>%1</span>")
                               .arg(QString::fromUtf8(r.reference).toHtmlEscaped()));
        grid->addWidget(reference, row, 1, Qt::AlignRight);
        grid->addWidget(r.edit, row + 1, 0, 1, 2);
        row += 2;
    }
    auto* note = new QLabel(
        tr("Blue text between '<>' sign is a reference name that can be used in GUI designer.\n"
           "To use it, type the reference name including '<>' sign on any text input in GUI designer."),
        this);
    note->setWordWrap(true);
    note->setObjectName(QStringLiteral("pageNote"));
    grid->addWidget(note, row, 0, 1, 2);
    // The stretch on the empty row below the note keeps the fields packed at the top of a taller
    // page.
    grid->setRowStretch(row + 1, 1);
}

void TfmGeneral::LoadFromProject() {
    txtProductName->setText(fromFile(Project.Setting.ProductName));
    txtPublisher->setText(fromFile(Project.Setting.Publisher));
    txtWebsite->setText(fromFile(Project.Setting.Website));
}

void TfmGeneral::StoreIntoProject() {
    // All three are converted before any is assigned, so a throw from the second or third leaves
    // the project unchanged.
    std::string product = toFile(*txtProductName, "Screensaver Name");
    std::string publisher = toFile(*txtPublisher, "Company Name");
    std::string website = toFile(*txtWebsite, "Website");
    Project.Setting.ProductName = std::move(product);
    Project.Setting.Publisher = std::move(publisher);
    Project.Setting.Website = std::move(website);
}

} // namespace lv
