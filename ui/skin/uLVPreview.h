#pragma once

// Shows one file, stretched over the control: a water project's still picture or a picture file.

#include <QImage>
#include <QWidget>
#include <filesystem>

namespace lv::ui {

class TLVPreview : public QWidget {
    Q_OBJECT
  public:
    explicit TLVPreview(QWidget* parent = nullptr);

    // Throws lv::Error when the file cannot be read; other kinds of file leave the control blank.
    void SetFile(const std::filesystem::path& path);
    const std::filesystem::path& file() const { return file_; }
    const QImage& picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::filesystem::path file_;
    QImage picture_;
};

} // namespace lv::ui
