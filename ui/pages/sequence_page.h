#pragma once

#include <optional>
#include <vector>

#include "model/sequence.h"
#include "ui/pages/page.h"

namespace klikzo::ui {

// The click sequence: its steps in a list, added by picking or by hand, edited, copied,
// moved and deleted; how often it runs, the gap and the jitter; start and stop.
class SequencePage : public Page {
public:
    explicit SequencePage(Session& session);

    Sequence ReadSequence() const;
    // After the last step, and chosen.
    void AddStep(const SequenceStep& step);

    void LoadFromSettings(const ConfigDocument& settings) override;
    void SaveToSettings(ConfigDocument& settings) const override;

protected:
    const std::vector<FieldBinding>& Bindings() const override;
    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    bool OnNotify(const NMHDR& header, LRESULT& result) override;
    bool PreTranslateMessage(MSG& msg) override;

private:
    // Relists the steps and chooses row `chosen` (none when out of range).
    void ShowSteps(int chosen);
    // -1 for none.
    int Chosen() const;
    // The chosen step in the step dialog; with `kind`, a new step of that kind instead.
    void Edit(std::optional<StepKind> kind);
    void Copy();
    void Move(int by);
    void Delete();
    void Clear();

    std::vector<SequenceStep> steps_;
};

}  // namespace klikzo::ui
